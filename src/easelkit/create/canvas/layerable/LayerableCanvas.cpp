/*
 * Keeps a stack of layers and flattens them, in the order they were registered, into one composite
 * bitmap shown by the view. Drawing goes to the default layer, and brush work in progress sits in
 * a separate container that refresh lays over the layers until it is rasterised. Painting alone
 * does not change the composite, so a refresh must follow it. Before init, registering a layer
 * throws, while draw and refresh do nothing.
 */
#include "easelkit/create/canvas/layerable/LayerableCanvas.h"

#include <stdexcept>

#include "easelkit/create/canvas/layerable/layers/WidgetLayer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapData.h"
#include "utils/log/Debug.h"

namespace easelkit {

namespace {
constexpr uint32_t TRANSPARENT_BLACK = 0x00000000;
// As transparent as the value above but with its colour bits set, so a test for empty pixels must
// look at alpha alone.
constexpr uint32_t WHITE_AT_ALPHA_ZERO = 0x00FFFFFF;
}  // namespace

// The scale must not be zero, since init divides by it.
LayerableCanvas::LayerableCanvas(double resolutionScale) : resolutionScale_(resolutionScale) {}

void LayerableCanvas::init(const runtime::Rectangle& rect) {
    if (initialised_) throw std::runtime_error("Cannot re-init a canvas");
    initialised_ = true;
    // The position stays in view units while the size turns into pixels.
    rect_ = {rect.x, rect.y, rect.width * resolutionScale_, rect.height * resolutionScale_};
    // The casts drop fractions: a width of 721 at scale 0.5 gives 360 pixels. Layers sized from
    // sourceTextureRect take this rounded size.
    composite_ = std::make_shared<runtime::BitmapData>(static_cast<int>(rect_.width), static_cast<int>(rect_.height),
                                                       true, TRANSPARENT_BLACK);
    defaultLayer_ = std::make_shared<BitmapLayer>(rect_.width, rect_.height, resolutionScale_, true,
                                                  WHITE_AT_ALPHA_ZERO);
    // Needs the flag set above, and comes first so that the default layer lies at the bottom of
    // the stack.
    registerLayer(defaultLayer_, DEFAULT_LAYER);

    view_ = std::make_shared<runtime::Sprite>();
    view_->setX(rect.x);
    view_->setY(rect.y);
    compositeView_ = std::make_shared<runtime::Bitmap>(composite_, true);
    compositeView_->setScaleX(1 / resolutionScale_);
    compositeView_->setScaleY(1 / resolutionScale_);
    view_->addChild(compositeView_);

    // Not added to the view: its content becomes visible only when refresh draws it into the
    // composite.
    brushScratchContainer_ = std::make_shared<runtime::Sprite>();
    refresh();
}

void LayerableCanvas::draw(const CanvasSource& source, const std::optional<runtime::Matrix>& matrix,
                           const std::optional<runtime::ColorTransform>& colourTransform,
                           runtime::BlendMode blendMode, const std::optional<runtime::Rectangle>& clipRect,
                           bool smoothing) {
    if (defaultLayer_) defaultLayer_->draw(source, matrix, colourTransform, blendMode, clipRect, smoothing);
}

void LayerableCanvas::registerLayer(const LayerPtr& layer, const std::string& name) {
    if (!initialised_) throw std::runtime_error("Canvas must be initialised");
    // Returning before both containers change keeps them in step, and no layer is painted twice
    // under one name.
    if (layersByName_.contains(name)) return;
    layersByName_[name] = layer;
    layersByIndex_.push_back(layer);
}

LayerableCanvas::LayerPtr LayerableCanvas::getLayerByName(const std::string& name) const {
    auto found = layersByName_.find(name);
    return found == layersByName_.end() ? nullptr : found->second;
}

runtime::Rectangle LayerableCanvas::sourceTextureRect() const { return composite_ ? composite_->rect() : runtime::Rectangle{}; }

void LayerableCanvas::refresh() {
    if (!composite_) return;
    // Layers blend onto what is there, so without this wipe translucent paint would grow denser
    // with each refresh.
    composite_->fillRect(composite_->rect(), TRANSPARENT_BLACK);
    for (const auto& layer : layersByIndex_) {
        // Layers left out here are still part of getImageData.
        if (!layer->isAutoCompositable()) continue;
        layer->drawable().drawInto(
            *composite_, {{}, layer->colourTransform(), layer->blendMode(), std::nullopt, layer->smooth()});
    }
    if (brushScratchContainer_ && !scratchContainerShowsNothing()) composite_->draw(*brushScratchContainer_);
}

// Expects the container to exist, which refresh checks first. Shapes drawn straight onto the
// container count as well as its children.
bool LayerableCanvas::scratchContainerShowsNothing() const {
    return brushScratchContainer_->numChildren() == 0 && brushScratchContainer_->graphics().bounds(true).isEmpty();
}

void LayerableCanvas::clear() {
    for (const auto& layer : layersByIndex_) layer->clear();
    refresh();
}

void LayerableCanvas::rasteriseAndClearScratchContainer(const std::optional<runtime::Matrix>&,
                                                        const std::optional<runtime::ColorTransform>& colourTransform,
                                                        runtime::BlendMode blendMode,
                                                        const std::optional<runtime::Rectangle>& clipRect,
                                                        bool smoothing) {
    if (brushScratchContainer_)
        draw(brushScratchContainer_, runtime::Matrix{}, colourTransform, blendMode, clipRect, smoothing);
    // Follows the draw, which needs the content, and precedes the refresh, which would otherwise
    // paint the stroke from both the default layer and the container.
    clearScratchContainer();
    refresh();
}

void LayerableCanvas::clearScratchContainer() {
    if (!brushScratchContainer_) return;
    // The container is reused, so a filter left on it would also affect the next stroke.
    brushScratchContainer_->setFilters({});
    brushScratchContainer_->removeChildren();
    brushScratchContainer_->graphics().clear();
}

runtime::Point LayerableCanvas::getCanvasBitmapCoords(double x, double y) const {
    // At scale 0.5, (100, 100) becomes (50, 50). The canvas position is not subtracted, so the
    // input must be relative to the view.
    return {x * resolutionScale_, y * resolutionScale_};
}

runtime::Point LayerableCanvas::getCanvasScreenCoords() const {
    if (!view_) return {};
    runtime::Stage* stage = view_->stage();
    // Without a stage the pointer is taken to be at (0, 0).
    runtime::Point local = view_->globalToLocal(stage ? runtime::Point{stage->mouseX(), stage->mouseY()}
                                                      : runtime::Point{});
    utils::Debug::log("(x=" + utils::TextForm::of(local.x) + ", y=" + utils::TextForm::of(local.y) + ")");
    return local;
}

// Paints the layers afresh instead of copying the composite, so the brush container's content is
// not in the picture. Returns null before init.
std::shared_ptr<runtime::BitmapData> LayerableCanvas::getImageData() const {
    if (!composite_) return nullptr;
    auto image = std::make_shared<runtime::BitmapData>(composite_->width(), composite_->height(), true,
                                                       TRANSPARENT_BLACK);
    for (const auto& layer : layersByIndex_) {
        // Widgets sit in view units; everything else is in pixels already.
        bool inViewUnits = dynamic_cast<const WidgetLayer*>(layer.get()) != nullptr;
        // At scale 0.5 a widget at x = 100 lands at pixel 50, in line with the paint around it.
        runtime::Matrix matrix = inViewUnits ? runtime::Matrix::scaling(resolutionScale_, resolutionScale_)
                                             : runtime::Matrix{};
        layer->drawable().drawInto(
            *image, {matrix, layer->colourTransform(), layer->blendMode(), std::nullopt, layer->smooth()});
    }
    return image;
}

runtime::Point LayerableCanvas::center() const {
    return {rect_.x + rect_.width / 2, rect_.y + rect_.height / 2};
}

void LayerableCanvas::destroy() {
    // Loops over a copy, so the loop stays valid even if destroying a layer changes the list.
    for (const auto& layer : std::vector(layersByIndex_)) layer->destroy();
    layersByIndex_.clear();
    layersByName_.clear();
    // The initialised flag stays set, so a destroyed canvas cannot be built again.
    if (composite_) composite_->dispose();
    rect_ = {};
}

}  // namespace easelkit
