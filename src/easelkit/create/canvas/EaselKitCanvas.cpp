/*
 * Adds line art, scratch, widget and background layers to the layered canvas and prepares them
 * according to the canvas type. Registration order decides how layers are flattened, while the
 * order of children in the view decides what shows on screen, and the two are set separately.
 * Scratch paint reaches the composite through a bitmap in the brush container until it is merged
 * into the default layer. Type, url and background are read during init, so they must be set
 * before it.
 */
#include "easelkit/create/canvas/EaselKitCanvas.h"

#include <stdexcept>

#include "easelkit/create/canvas/layerable/layers/BackgroundLayer.h"
#include "easelkit/create/canvas/layerable/layers/LineArtLayer.h"
#include "easelkit/create/canvas/layerable/layers/ScratchLayer.h"
#include "easelkit/create/canvas/layerable/layers/WidgetLayer.h"
#include "runtime/assets/LoadedImages.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/BitmapData.h"

namespace easelkit {

namespace {

runtime::BevelFilter scratchBevel() {
    runtime::BevelFilter bevel;
    bevel.distance = 3;
    bevel.angle = 45;
    bevel.highlightColor = 0xFFFFFF;
    bevel.highlightAlpha = 1;
    bevel.shadowColor = 0x777777;
    bevel.shadowAlpha = 1;
    bevel.blurX = bevel.blurY = 8;
    bevel.strength = 1;
    bevel.quality = 1;
    bevel.type = runtime::BevelType::Inner;
    return bevel;
}

}  // namespace

void EaselKitCanvas::init(const runtime::Rectangle& rect) {
    // Must run first: it creates the view and the brush container, and registerLayer throws until
    // it has run. If a later step throws, the canvas still counts as initialised and cannot be
    // initialised again.
    LayerableCanvas::init(rect);
    requireKnownType();
    addLineArtLayer();
    addScratchLayer();
    addWidgetLayer();
    addBackgroundLayer();
    loadTypeImage();
}

void EaselKitCanvas::requireKnownType() {
    if (type_.empty()) type_ = TYPE_BLANK;
    if (type_ == TYPE_BLANK || type_ == TYPE_INSPIRATIONAL || type_ == TYPE_LINE_ART) return;
    throw std::runtime_error("Invalid Cavnas Type - Canvas atrribute 'type' \"" + type_ +
                             "\" is not a valid canvas type.");
}

void EaselKitCanvas::addLineArtLayer() {
    // Already in pixels, for example 360 x 220 for a 720 x 440 canvas at scale 0.5.
    auto size = sourceTextureRect();
    lineArtLayer_ = std::make_shared<LineArtLayer>(size.width, size.height, resolutionScale());
    registerLayer(lineArtLayer_, LINEART_LAYER);
    view()->addChild(lineArtLayer_->view());
    // Under multiply, white line art leaves the painting unchanged and black lines stay black.
    lineArtLayer_->setBlendMode(runtime::BlendMode::Multiply);
}

void EaselKitCanvas::addScratchLayer() {
    auto size = sourceTextureRect();
    scratchBitmapLayer_ = std::make_shared<ScratchLayer>(size.width, size.height, resolutionScale(), true, 0x00FFFFFF);
    registerLayer(scratchBitmapLayer_, SCRATCH_BITMAP_LAYER);
    // The bitmap shows the layer's own pixel data, so paint put on the layer needs no copying to
    // appear here.
    scratchBitmap_ = std::make_shared<runtime::Bitmap>(scratchBitmapLayer_->bitmapData());
    scratchBitmap_->setFilters({scratchBevel()});
    brushScratchContainer()->addChild(scratchBitmap_);
}

void EaselKitCanvas::addWidgetLayer() {
    widgetContainer_ = std::make_shared<runtime::Sprite>();
    view()->addChild(widgetContainer_);
    animatablesLayer_ = std::make_shared<WidgetLayer>(widgetContainer_);
    registerLayer(animatablesLayer_, ANIMATABLES_LAYER);
}

void EaselKitCanvas::addBackgroundLayer() {
    auto size = sourceTextureRect();
    backgroundLayer_ = std::make_shared<BackgroundLayer>(size.width, size.height);
    // The layer is sized in pixels, so its view is enlarged to view units: at scale 0.5, 360
    // pixels times 2 fill 720 units.
    backgroundLayer_->view()->setScaleX(1 / resolutionScale());
    backgroundLayer_->view()->setScaleY(1 / resolutionScale());
    // Index 0 puts it beneath the composite although it is built last. It is not registered as a
    // layer, so clear leaves it alone and getImageData does not include it.
    view()->addChildAt(backgroundLayer_->view(), 0);
    if (canvasBackground_) backgroundLayer_->setBackgroundWithDisplayObject(canvasBackground_);
}

void EaselKitCanvas::loadTypeImage() {
    if (type_ == TYPE_BLANK) return;
    auto image = runtime::LoadedImages::find(url_);
    if (!image) throw std::runtime_error("Something went wrong - image should be loaded and avalable at this point");
    // An inspirational image is only kept for its getter; line art is drawn into its layer.
    if (type_ == TYPE_INSPIRATIONAL)
        inspirationalImage_ = image;
    else
        setLineArtWithDisplayObject(image);
}

bool EaselKitCanvas::scratchContainerShowsNothing() const {
    const auto& container = *brushScratchContainer();
    // The base init refreshes before the scratch bitmap exists. The container has no children
    // then, so this is false and the base test answers.
    bool onlyScratchBitmap = container.numChildren() == 1 && container.getChildAt(0) == scratchBitmap_ &&
                             container.graphics().bounds(true).isEmpty();
    if (!onlyScratchBitmap) return LayerableCanvas::scratchContainerShowsNothing();
    return scratchLayerIsEmpty();
}

bool EaselKitCanvas::scratchLayerIsEmpty() const {
    const auto& pixels = scratchBitmapLayer_ ? scratchBitmapLayer_->bitmapData() : nullptr;
    if (!pixels || pixels->disposed()) return true;
    // Only an empty result is remembered. Until the pixels change again, refreshes skip the full
    // scan, which reads 79,200 pixels on a 360 x 220 layer.
    if (pixels->revision() == scratchSeenEmptyAt_) return true;
    for (int y = 0; y < pixels->height(); ++y)
        for (int x = 0; x < pixels->width(); ++x)
            if (pixels->getPixel32(x, y) >> 24) return false;
    scratchSeenEmptyAt_ = pixels->revision();
    return true;
}

void EaselKitCanvas::update() {
    if (animatablesLayer_) animatablesLayer_->update();
}

void EaselKitCanvas::clear() {
    if (glueMap) glueMap->fillRect(glueMap->rect(), 0);
    LayerableCanvas::clear();
}

void EaselKitCanvas::clearScratchContainer() {
    LayerableCanvas::clearScratchContainer();
    // The base call removes every child, this bitmap included. Without putting it back, later
    // scratch paint would not reach the composite, also after rasteriseAndClearScratchContainer,
    // which calls this override.
    if (scratchBitmap_ && brushScratchContainer()) brushScratchContainer()->addChild(scratchBitmap_);
}

void EaselKitCanvas::setLineArtWithDisplayObject(const std::shared_ptr<runtime::DisplayObject>& object) {
    if (lineArtLayer_) lineArtLayer_->setLineArtWithDisplayObject(object);
}

void EaselKitCanvas::mergeScratchBitmapLayer() {
    if (!scratchBitmap_ || !scratchBitmapLayer_) return;
    // The default layer scales what is drawn from view units to pixels, but the scratch bitmap is
    // in pixels already. At scale 0.5 the factor 2 cancels that, 2 x 0.5 = 1.
    double unscale = 1 / resolutionScale();
    draw(scratchBitmap_, runtime::Matrix::scaling(unscale, unscale));
    const auto& scratch = scratchBitmapLayer_->bitmapData();
    // Emptied after the draw, or the same paint would show twice. The composite changes only at
    // the next refresh.
    if (scratch) scratch->fillRect(scratch->rect(), 0x00000000);
}

void EaselKitCanvas::destroy() {
    inspirationalImage_.reset();
    LayerableCanvas::destroy();
}

}  // namespace easelkit
