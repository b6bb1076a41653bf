/*
 * Exercises a layered paint canvas whose bitmaps have half as many pixels per side as its view.
 * Drawing changes a layer's bitmap, refresh brings the layers into the composite that the view
 * shows, and getImageData returns a separate flattened copy. The fixture gives most tests a canvas
 * that is already initialised. The error and image tests build their own, because type and URL
 * have to be set before init.
 */
#include "easelkit/create/canvas/EaselKitCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "PaintingFixtures.h"
#include "easelkit/create/canvas/layerable/layers/BackgroundLayer.h"
#include "easelkit/create/canvas/layerable/layers/LineArtLayer.h"
#include "easelkit/create/canvas/layerable/layers/ScratchLayer.h"
#include "easelkit/create/canvas/layerable/layers/WidgetLayer.h"
#include "runtime/assets/LoadedImages.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace {

using easelkit::EaselKitCanvas;
using painting::alphaAt;
using painting::square;

class HalfScaleCanvas : public ::testing::Test {
protected:
    HalfScaleCanvas() { canvas->init({0, 0, 720, 440}); }
    // The image registry is static and outlives the canvas, so it is emptied to keep one test's
    // images from reaching the next.
    ~HalfScaleCanvas() override { runtime::LoadedImages::clear(); }

    const runtime::BitmapData& defaultPixels() const { return *canvas->defaultLayer()->bitmapData(); }

    std::shared_ptr<EaselKitCanvas> canvas = std::make_shared<EaselKitCanvas>(0.5);
};

TEST_F(HalfScaleCanvas, WorksInViewUnitsAndPaintsAtHalfThePixels) {
    EXPECT_EQ(canvas->rect(), (runtime::Rectangle{0, 0, 360, 220}));
    EXPECT_EQ(canvas->sourceTextureRect(), (runtime::Rectangle{0, 0, 360, 220}));
    EXPECT_EQ(canvas->getCanvasBitmapCoords(100, 50), (runtime::Point{50, 25}));
    // The composite is shown at twice its size, so the view spans the screen.
    auto bounds = canvas->view()->getBounds(canvas->view().get());
    EXPECT_EQ(bounds, (runtime::Rectangle{0, 0, 720, 440}));

    // The square covers view units 100 to 103, which at half scale are pixels 50 and 51; pixels 49
    // and 52 must stay empty.
    canvas->draw(square(4, 0xFFFF0000), runtime::Matrix::translation(100, 100));
    EXPECT_EQ(defaultPixels().getPixel32(50, 50), 0xFFFF0000u);
    EXPECT_EQ(defaultPixels().getPixel32(51, 51), 0xFFFF0000u);
    EXPECT_EQ(alphaAt(defaultPixels(), 49, 50), 0u);
    EXPECT_EQ(alphaAt(defaultPixels(), 52, 50), 0u);

    // Drawing alone leaves the composite as it was; the paint shows up there after refresh.
    EXPECT_EQ(alphaAt(*canvas->composite(), 50, 50), 0u);
    canvas->refresh();
    EXPECT_EQ(canvas->composite()->getPixel32(50, 50), 0xFFFF0000u);
}

TEST_F(HalfScaleCanvas, ImageDataIsANewFlatteningThatOutlivesTheCanvas) {
    auto fresh = canvas->getImageData();
    ASSERT_EQ(fresh->width(), 360);
    ASSERT_EQ(fresh->height(), 220);
    // Samples every seventh pixel, 52 columns by 32 rows, which is enough to spot stray paint
    // without reading all 79,200.
    for (int y = 0; y < 220; y += 7)
        for (int x = 0; x < 360; x += 7) ASSERT_EQ(fresh->getPixel32(x, y), 0u) << x << "," << y;

    canvas->draw(square(4, 0xFF00FF00), runtime::Matrix::translation(100, 100));
    // Flattening needs no refresh first, and the earlier result stays empty because each call
    // fills a bitmap of its own.
    auto painted = canvas->getImageData();
    EXPECT_EQ(painted->getPixel32(50, 50), 0xFF00FF00u);
    EXPECT_EQ(fresh->getPixel32(50, 50), 0u);

    canvas->destroy();
    canvas.reset();
    EXPECT_EQ(painted->getPixel32(51, 51), 0xFF00FF00u);
}

TEST_F(HalfScaleCanvas, ClearEmptiesThePaintScratchAndWidgetsButKeepsLineArtAndBackground) {
    canvas->draw(square(4, 0xFFFF0000), runtime::Matrix::translation(100, 100));
    // Without a matrix the square lands at the origin, which is why the scratch check below reads
    // pixel 0,0.
    canvas->scratchBitmapLayer()->draw(square(4, 0xFF0000FF));
    canvas->setLineArtWithDisplayObject(std::make_shared<runtime::Bitmap>(square(8, 0xFF808080)));
    canvas->backgroundLayer()->setBackgroundWithDisplayObject(std::make_shared<runtime::Bitmap>(square(8, 0xFF00FF00)));
    // Child 3 is the widget sprite, above the background, composite and line art; a change in the
    // stacking order would make this cast fail or pick another layer.
    auto widgets = std::dynamic_pointer_cast<runtime::Sprite>(canvas->view()->getChildAt(3));
    ASSERT_TRUE(widgets);
    widgets->addChild(std::make_shared<runtime::Sprite>());

    canvas->clear();

    EXPECT_EQ(alphaAt(defaultPixels(), 50, 50), 0u);
    EXPECT_EQ(alphaAt(*canvas->scratchBitmapLayer()->bitmapData(), 0, 0), 0u);
    EXPECT_EQ(widgets->numChildren(), 0);
    // Pixel 100,100 lies far outside an 8 by 8 image, so a grey value here also shows that the art
    // was stretched over the layer.
    EXPECT_EQ(canvas->lineArtLayer()->raster()->bitmapData()->getPixel32(100, 100), 0xFF808080u);
    EXPECT_EQ(canvas->backgroundLayer()->raster()->bitmapData()->getPixel32(100, 100), 0xFF00FF00u);
}

TEST_F(HalfScaleCanvas, TheScratchLayerReachesTheCompositeThroughItsBevelledBitmapUntilCleared) {
    // The square fills pixels 50 to 89, so 70,70 is its middle and 52,52 lies close to the edge,
    // where the bevel changes the colour.
    canvas->scratchBitmapLayer()->draw(square(80, 0xFF0000FF), runtime::Matrix::translation(100, 100));
    canvas->refresh();
    EXPECT_EQ(alphaAt(*canvas->composite(), 70, 70), 0xFFu);
    EXPECT_NE(canvas->composite()->getPixel32(70, 70), canvas->composite()->getPixel32(52, 52)) << "no bevel";
    canvas->clear();
    // No refresh follows clear here, so clear has to bring the composite up to date itself.
    EXPECT_EQ(alphaAt(*canvas->composite(), 70, 70), 0u);
    canvas->scratchBitmapLayer()->draw(square(80, 0xFF0000FF), runtime::Matrix::translation(100, 100));
    // Merging moves the paint: it must appear in the default layer and be gone from the scratch
    // layer.
    canvas->mergeScratchBitmapLayer();
    canvas->refresh();
    EXPECT_EQ(alphaAt(defaultPixels(), 70, 70), 0xFFu);
    EXPECT_EQ(alphaAt(*canvas->scratchBitmapLayer()->bitmapData(), 70, 70), 0u);
}

TEST_F(HalfScaleCanvas, LayersRegisterInOrderAndTheViewStacksThemWithLineArtMultiplied) {
    std::vector<std::string> names;
    // The outer loop sets the order and the inner one finds each layer's name by comparing
    // pointers, so the list follows registration and not the order of the name map.
    for (const auto& layer : canvas->layersByIndex())
        for (const auto& [name, named] : canvas->layersByName())
            if (named == layer) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"DEFAULT_LAYER", "LINEART_LAYER", "SCRATCH_BITMAP_LAYER",
                                               "ANIMATABLES_LAYER"}));
    // The background has a view and an accessor but isn't registered, so looking it up by name
    // gives null.
    EXPECT_EQ(canvas->getLayerByName(EaselKitCanvas::BACKGROUND_LAYER), nullptr);

    const auto& view = *canvas->view();
    ASSERT_EQ(view.numChildren(), 4);
    EXPECT_EQ(view.getChildAt(0), canvas->backgroundLayer()->view());
    EXPECT_EQ(std::dynamic_pointer_cast<runtime::Bitmap>(view.getChildAt(1))->bitmapData(), canvas->composite());
    EXPECT_EQ(view.getChildAt(2), canvas->lineArtLayer()->view());
    EXPECT_EQ(canvas->lineArtLayer()->view()->blendMode(), runtime::BlendMode::Multiply);

    // Flattened, the grey line art darkens the red paint beneath it.
    canvas->draw(square(40, 0xFFFF0000), runtime::Matrix::translation(0, 0));
    canvas->setLineArtWithDisplayObject(std::make_shared<runtime::Bitmap>(square(8, 0xFF808080)));
    uint32_t flat = canvas->getImageData()->getPixel32(10, 10);
    EXPECT_EQ(flat >> 24, 0xFFu);
    // Multiply scales each channel: red 0xFF times 0x80 over 0xFF gives 0x80, with 1 allowed for
    // rounding, while green and blue stay 0.
    EXPECT_NEAR(double((flat >> 16) & 0xFF), 0x80, 1);
    EXPECT_EQ(flat & 0xFFFF, 0u);
}

TEST(EaselKitCanvasErrors, EachFailureHasItsMessageAndADuplicateNameIsIgnored) {
    struct Case {
        const char* what;
        std::function<void(EaselKitCanvas&)> act;
        const char* message;
    };
    const runtime::Rectangle area{0, 0, 720, 440};
    // The cases keep plain pointers into this string, so it must live until the loop has finished.
    const std::string imageMissing = "Something went wrong - image should be loaded and avalable at this point";
    const Case cases[] = {
        {"second init", [&](EaselKitCanvas& c) { c.init(area), c.init(area); }, "Cannot re-init a canvas"},
        {"layer before init", [](EaselKitCanvas& c) { c.registerLayer(nullptr, "x"); }, "Canvas must be initialised"},
        {"unknown type", [&](EaselKitCanvas& c) { c.setType("COLLAGE"), c.init(area); },
         "Invalid Cavnas Type - Canvas atrribute 'type' \"COLLAGE\" is not a valid canvas type."},
        {"inspirational image missing", [&](EaselKitCanvas& c) { c.setType("INSPIRATIONAL"), c.setUrl("a"), c.init(area); },
         imageMissing.c_str()},
        {"line art image missing", [&](EaselKitCanvas& c) { c.setType("LINE_ART"), c.setUrl("a"), c.init(area); },
         imageMissing.c_str()},
    };
    for (const auto& c : cases) {
        // Each case needs a new canvas, because a failed init still counts as the one permitted
        // init.
        EaselKitCanvas canvas(0.5);
        try {
            c.act(canvas);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::runtime_error& e) {
            // The whole text is compared, so any change of wording in the canvas must be made in
            // the table too.
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
        canvas.destroy();
    }

    EaselKitCanvas canvas(0.5);
    canvas.init(area);
    auto first = canvas.getLayerByName(EaselKitCanvas::DEFAULT_LAYER);
    // The name is already taken, so the 10 by 10 layer is dropped: the lookup still finds the
    // first layer and the count stays at 4.
    canvas.registerLayer(std::make_shared<easelkit::BitmapLayer>(10, 10, 1), EaselKitCanvas::DEFAULT_LAYER);
    EXPECT_EQ(canvas.getLayerByName(EaselKitCanvas::DEFAULT_LAYER), first);
    EXPECT_EQ(canvas.layersByIndex().size(), 4u);
}

TEST(EaselKitCanvasErrors, ABadTypeLeavesAHalfBuiltCanvasThatDestroysAndRefusesASecondInit) {
    EaselKitCanvas canvas(0.5);
    canvas.setType("COLLAGE");
    EXPECT_THROW(canvas.init({0, 0, 720, 440}), std::runtime_error);
    // The initialised flag is set before the type is checked, so it survives the exception and
    // makes the second init throw as well.
    EXPECT_TRUE(canvas.initialised());
    EXPECT_EQ(canvas.layersByIndex().size(), 1u);
    EXPECT_THROW(canvas.init({0, 0, 720, 440}), std::runtime_error);
    // With just one layer registered, these calls must cope with the layers that init didn't
    // reach.
    canvas.refresh();
    canvas.clear();
    canvas.destroy();
    EXPECT_TRUE(canvas.layersByIndex().empty());
}

TEST(EaselKitCanvasImages, LineArtImagesAreDrawnAndInspirationalOnesKept) {
    auto image = std::make_shared<runtime::Bitmap>(square(4, 0xFF123456));
    // Init looks the image up by URL, so it has to be registered before either canvas is
    // initialised.
    runtime::LoadedImages::add("outline", image);
    EaselKitCanvas lineArt(0.5), inspirational(0.5);
    lineArt.setType(EaselKitCanvas::TYPE_LINE_ART);
    lineArt.setUrl("outline");
    lineArt.init({0, 0, 720, 440});
    // This is the last pixel of the 360 by 220 raster, so the 4 by 4 image was stretched to the
    // far corner.
    EXPECT_EQ(lineArt.lineArtLayer()->raster()->bitmapData()->getPixel32(359, 219), 0xFF123456u);
    inspirational.setType(EaselKitCanvas::TYPE_INSPIRATIONAL);
    inspirational.setUrl("outline");
    inspirational.init({0, 0, 720, 440});
    // This type keeps the very same image object and leaves the line art raster blank.
    EXPECT_EQ(inspirational.inspirationalImage(), image);
    EXPECT_EQ(alphaAt(*inspirational.lineArtLayer()->raster()->bitmapData(), 0, 0), 0u);
    // A plain TEST has no fixture destructor to empty the registry, so it is done by hand.
    runtime::LoadedImages::clear();
}

}  // namespace
