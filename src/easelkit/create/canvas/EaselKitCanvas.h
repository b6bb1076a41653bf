#pragma once

#include <memory>
#include <string>

#include "easelkit/create/canvas/layerable/LayerableCanvas.h"

namespace runtime {
class DisplayObject;
}

namespace easelkit {

class BackgroundLayer;
class LineArtLayer;
class ScratchLayer;
class WidgetLayer;

// The painting library's canvas: the default layer plus line art (multiplied
// over the painting), a scratch layer shown through a bevelled bitmap, a
// widget layer and a background. The view shows, from the bottom:
// background, composite, line art, widgets.
class EaselKitCanvas : public LayerableCanvas {
public:
    static inline const std::string ANIMATABLES_LAYER = "ANIMATABLES_LAYER";
    static inline const std::string SCRATCH_BITMAP_LAYER = "SCRATCH_BITMAP_LAYER";
    static inline const std::string LINEART_LAYER = "LINEART_LAYER";
    static inline const std::string BACKGROUND_LAYER = "BACKGROUND_LAYER";

    static inline const std::string TYPE_BLANK = "BLANK";
    static inline const std::string TYPE_INSPIRATIONAL = "INSPIRATIONAL";
    static inline const std::string TYPE_LINE_ART = "LINE_ART";

    using LayerableCanvas::LayerableCanvas;

    // Throws for a type other than the three (after the default layer is
    // built) and for an image type whose image is not loaded.
    void init(const runtime::Rectangle& rect) override;
    void update();
    void clear() override;
    void clearScratchContainer() override;
    void destroy() override;

    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }
    const std::string& url() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    // Drawn into the background layer at init.
    void setCanvasBackground(std::shared_ptr<runtime::DisplayObject> background) {
        canvasBackground_ = std::move(background);
    }
    const std::shared_ptr<runtime::DisplayObject>& inspirationalImage() const { return inspirationalImage_; }

    void setLineArtWithDisplayObject(const std::shared_ptr<runtime::DisplayObject>& object);
    // Paints the scratch layer onto the default layer pixel for pixel and
    // empties it.
    void mergeScratchBitmapLayer();

    const std::shared_ptr<ScratchLayer>& scratchBitmapLayer() const { return scratchBitmapLayer_; }
    const std::shared_ptr<WidgetLayer>& animatablesLayer() const { return animatablesLayer_; }
    const std::shared_ptr<LineArtLayer>& lineArtLayer() const { return lineArtLayer_; }
    const std::shared_ptr<BackgroundLayer>& backgroundLayer() const { return backgroundLayer_; }
    const std::shared_ptr<runtime::Bitmap>& scratchBitmap() const { return scratchBitmap_; }

    // Emptied by clear; nothing fills it.
    std::shared_ptr<runtime::BitmapData> glueMap;

protected:
    // Also when it holds just the scratch bitmap over an empty scratch layer:
    // the bevel of nothing is nothing, and skipping it saves a blur per refresh.
    bool scratchContainerShowsNothing() const override;

private:
    bool scratchLayerIsEmpty() const;
    void requireKnownType();
    void addLineArtLayer();
    void addScratchLayer();
    void addWidgetLayer();
    void addBackgroundLayer();
    void loadTypeImage();

    std::string type_;
    std::string url_;
    std::shared_ptr<runtime::DisplayObject> canvasBackground_;
    std::shared_ptr<runtime::DisplayObject> inspirationalImage_;
    std::shared_ptr<LineArtLayer> lineArtLayer_;
    std::shared_ptr<ScratchLayer> scratchBitmapLayer_;
    std::shared_ptr<runtime::Bitmap> scratchBitmap_;
    std::shared_ptr<runtime::Sprite> widgetContainer_;
    std::shared_ptr<WidgetLayer> animatablesLayer_;
    std::shared_ptr<BackgroundLayer> backgroundLayer_;
    // The scratch pixels' change stamp when they were last seen empty.
    mutable uint64_t scratchSeenEmptyAt_ = 0;
};

}  // namespace easelkit
