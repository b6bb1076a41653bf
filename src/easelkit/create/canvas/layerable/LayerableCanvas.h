#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "easelkit/create/canvas/ICanvas.h"
#include "easelkit/create/canvas/layerable/layers/BitmapLayer.h"
#include "easelkit/create/canvas/layerable/layers/ICanvasLayer.h"

namespace runtime {
class Bitmap;
}

namespace easelkit {

// A stack of named layers painted at `resolutionScale` pixels per view unit
// and composited into one bitmap, which the view shows scaled back up.
//
//   auto canvas = std::make_shared<EaselKitCanvas>(0.5);
//   canvas->init({0, 0, 720, 440});       // 360 x 220 pixels
//   canvas->draw(stamp, Matrix::translation(100, 100));   // lands at pixel (50, 50)
//   canvas->refresh();
class LayerableCanvas : public ICanvas {
public:
    using LayerPtr = std::shared_ptr<ICanvasLayer>;

    static inline const std::string DEFAULT_LAYER = "DEFAULT_LAYER";

    explicit LayerableCanvas(double resolutionScale = 1);
    ~LayerableCanvas() override = default;

    // Builds the canvas once; throws "Cannot re-init a canvas" the second time.
    virtual void init(const runtime::Rectangle& rect);
    bool initialised() const { return initialised_; }

    // Draws onto the default layer (see BitmapLayer::draw).
    void draw(const CanvasSource& source, const std::optional<runtime::Matrix>& matrix = std::nullopt,
              const std::optional<runtime::ColorTransform>& colourTransform = std::nullopt,
              runtime::BlendMode blendMode = runtime::BlendMode::Normal,
              const std::optional<runtime::Rectangle>& clipRect = std::nullopt, bool smoothing = false);

    // Throws "Canvas must be initialised" before init; a name already taken
    // keeps its first layer.
    void registerLayer(const LayerPtr& layer, const std::string& name);
    LayerPtr getLayerByName(const std::string& name) const;
    const std::map<std::string, LayerPtr>& layersByName() const { return layersByName_; }
    const std::vector<LayerPtr>& layersByIndex() const { return layersByIndex_; }
    const std::shared_ptr<BitmapLayer>& defaultLayer() const { return defaultLayer_; }
    const std::shared_ptr<runtime::Sprite>& brushScratchContainer() const { return brushScratchContainer_; }
    const std::shared_ptr<runtime::BitmapData>& composite() const { return composite_; }
    runtime::Rectangle sourceTextureRect() const;

    // Draws the scratch container onto the default layer (the matrix is not
    // used: the layer's own scale applies), empties it and refreshes.
    void rasteriseAndClearScratchContainer(const std::optional<runtime::Matrix>& matrix = std::nullopt,
                                           const std::optional<runtime::ColorTransform>& colourTransform = std::nullopt,
                                           runtime::BlendMode blendMode = runtime::BlendMode::Normal,
                                           const std::optional<runtime::Rectangle>& clipRect = std::nullopt,
                                           bool smoothing = true);
    // Removes the scratch container's filters, children and drawing.
    virtual void clearScratchContainer();

    void destroy() override;
    runtime::Point getCanvasBitmapCoords(double x, double y) const override;
    runtime::Point getCanvasScreenCoords() const override;
    std::shared_ptr<runtime::BitmapData> getImageData() const override;
    runtime::Rectangle rect() const override { return rect_; }
    // The top-left of rect plus half its size (the size is in pixels).
    runtime::Point center() const override;
    std::shared_ptr<runtime::Sprite> view() const override { return view_; }
    double resolutionScale() const override { return resolutionScale_; }
    void refresh() override;
    void clear() override;

protected:
    // Whether drawing the scratch container would leave the composite as it is.
    virtual bool scratchContainerShowsNothing() const;

private:
    double resolutionScale_;
    bool initialised_ = false;
    runtime::Rectangle rect_;
    std::shared_ptr<runtime::BitmapData> composite_;
    std::shared_ptr<runtime::Bitmap> compositeView_;
    std::shared_ptr<runtime::Sprite> view_;
    std::shared_ptr<runtime::Sprite> brushScratchContainer_;
    std::shared_ptr<BitmapLayer> defaultLayer_;
    std::map<std::string, LayerPtr> layersByName_;
    std::vector<LayerPtr> layersByIndex_;
};

}  // namespace easelkit
