/*
 * Renders the built-in game skin with the real controllers and emitters, then judges the picture
 * by counting pixels of a given colour in the PNG it writes. The fixture moves the controllers,
 * the manual clock and the stage's enter-frame event on together, so a test decides exactly how
 * many frames pass before a picture is taken. The last test needs no stage: it steps Bix's clip by
 * hand through its labelled animations and compares bounds and child identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/utils/AnimController.h"
#include "app/view/flower_grab/BixController.h"
#include "app/view/flower_grab/BixPhysicsActor.h"
#include "app/view/flower_grab/FlowerGrabParticleEmitter.h"
#include "app/view/flower_grab/FlowerGrabLeafEmitter.h"
#include "app/view/flower_grab/FlowerManager.h"
#include "app/view/flower_grab/FlowerGrabFlower.h"
#include "app/view/flower_grab/NunaController.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/BitmapRenderer.h"
#include "runtime/render/StageRenderer.h"
#include "utils/PngPixels.h"
#include "runtime/core/Context.h"

namespace {

using runtime::AssetLibrary;
using runtime::MovieClip;

// Gives null both when no child has that name and when the child is not a MovieClip, so one check
// on the result covers both cases.
std::shared_ptr<MovieClip> clipChild(const runtime::DisplayObjectContainer& parent, const char* name) {
    return std::dynamic_pointer_cast<MovieClip>(parent.getChildByName(name));
}

// Accepts red 76 to 98, green 13 to 35 and blue below 20, so a pixel slightly off the base colour
// still counts.
bool tailBrown(int r, int g, int b) { return std::abs(r - 0x57) < 12 && std::abs(g - 0x18) < 12 && b < 20; }

// The game skin on a 1920x1080 stage, scaled and centred as the application
// lays out its 720x440 area, with Bix's and Nuna's controllers running.
class FlowerGrabberArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale is about 2.455, which makes the 720 units about 1767 pixels wide and leaves a
        // margin of about 76 pixels on the left.
        const double scale = 1080.0 / 440;
        base->setScaleX(scale), base->setScaleY(scale);
        base->setX((1920 - 720 * scale) / 2);
        stage->addChild(base);
        skin = AssetLibrary::builtIn().newClip("FGGameSceneSkin");
        skin->stop();
        bix = std::make_unique<app::BixController>(skin);
        nuna = std::make_unique<app::NunaController>(clipChild(*skin, "nuna"));
        bix->enableUpdate();
        base->addChild(skin);
    }
    // One step is 40 ms, so 150 steps cover six seconds. Bix updates first because Nuna is handed
    // his progress values, and the clock advances before the enter-frame event so that its
    // listeners see the new time.
    void updates(int n) {
        for (int i = 0; i < n; ++i) {
            bix->update();
            nuna->updateBixPosition(bix->xProgress(), bix->tailProgress());
            context.advance(40);
            stage->dispatchEnterFrame();
        }
    }
    // Takes x in the skin's 720-unit space and converts it to stage pixels: 300 becomes about 76 +
    // 736, or 813. The pointer's y stays at 500 stage pixels.
    void pointAt(double x) { stage->pointerMove(base->x() + x * base->scaleX(), 500); }

    // Declared first, so it is built before the stage, skin and controllers and destroyed after
    // them.
    runtime::ManualContext context{7};
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(1920, 1080);
    std::shared_ptr<runtime::Sprite> base = std::make_shared<runtime::Sprite>();
    std::shared_ptr<MovieClip> skin;
    std::unique_ptr<app::BixController> bix;
    std::unique_ptr<app::NunaController> nuna;
};

// Written for a look: flower-grabber-tail-rest-1920x1080.png and
// flower-grabber-tail-dunk-1920x1080.png.
TEST_F(FlowerGrabberArtTest, TheTailHangsAtRestAndReachesThePatchAtTheBottomOfADunk) {
    pointAt(300);
    updates(150);
    const std::string rest = "flower-grabber-tail-rest-1920x1080.png";
    ASSERT_TRUE(runtime::StageRenderer::writePng(*stage, rest));
    EXPECT_GT(testutil::countPixels(rest, tailBrown), 200) << "the tail shows at rest";
    EXPECT_EQ(testutil::countPixels(rest, tailBrown, 540), 0) << "at rest it stays in the top half";

    bix->dunk();
    // The picture depends on this count: 51 steps put it 2040 ms after the dunk starts, so a
    // change to the dunk's timing needs a new count here.
    updates(51);
    const std::string dunk = "flower-grabber-tail-dunk-1920x1080.png";
    ASSERT_TRUE(runtime::StageRenderer::writePng(*stage, dunk));
    EXPECT_GT(testutil::countPixels(dunk, tailBrown, 700), 200) << "the tail reaches down to the patch";
}

// Written for a look: flower-grabber-petals-1920x1080.png, a burst of pink
// petals over an open flower and a burst of leaves at the left edge.
TEST_F(FlowerGrabberArtTest, APetalBurstAndALeafBurstReadAsPetalsAndLeaves) {
    app::FlowerManager flowers(std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(skin->getChildByName("flowerPatch")));
    flowers.showFirstFlower();
    // The flower must be open before the picture, and the fixture's updates() never advances this
    // local manager, so its growth is run here.
    for (int i = 0; i < 40; ++i) flowers.update();
    auto renderer = std::make_shared<runtime::particles::BitmapRenderer>(runtime::Rectangle{0, 0, 720, 440});
    skin->addChild(renderer);
    auto petals = std::make_shared<app::FlowerGrabParticleEmitter>();
    auto leaves = std::make_shared<app::FlowerGrabLeafEmitter>();
    renderer->addEmitter(petals), renderer->addEmitter(leaves);
    const auto& library = AssetLibrary::builtIn();
    petals->setParticleSkins({library.displayFactory("FlowerParticle1_A"), library.displayFactory("FlowerParticle2_A"),
                              library.displayFactory("FlowerParticle3_A")});
    leaves->setParticleSkins({library.displayFactory("FGLeafParticle1"), library.displayFactory("FGLeafParticle2"),
                              library.displayFactory("FGLeafParticle3")});
    auto flower = flowers.flowers()[0]->skin();
    // The flower's x and y are in its parent's space, while the renderer sits in the skin. Going
    // through global coordinates puts the burst over the flower whatever offset or scale lies
    // between.
    auto at = skin->globalToLocal(flower->parent()->localToGlobal({flower->x(), flower->y()}));
    petals->setX(at.x), petals->setY(at.y - 30);
    leaves->setX(40), leaves->setY(200);
    for (int i = 0; i < 3; ++i) petals->start(), leaves->start();
    updates(8);
    const std::string png = "flower-grabber-petals-1920x1080.png";
    ASSERT_TRUE(runtime::StageRenderer::writePng(*stage, png));
    EXPECT_GT(testutil::countPixels(png, [](int r, int g, int b) { return r > 220 && g < 150 && b > 120 && b < 200; }), 300)
        << "pink petals";
}

}  // namespace

namespace {

// Bix's animations play where the physics puts his clip: none drifts, and
// the flower he holds on the way up is one clip for the whole animation.
TEST(FlowerGrabberArt, BixsAnimationsPlayInPlaceAndHoldOneFlowerClip) {
    runtime::ManualContext context;
    auto skin = AssetLibrary::builtIn().newClip("FGGameSceneSkin");
    auto bix = clipChild(*skin, "bix");
    ASSERT_TRUE(bix);
    for (const char* label : {"idle", "attractor", "descending", "grabbing", "ascending_fail", "ascending_success", "throw"}) {
        bix->gotoAndStop(std::string_view(label));
        auto anim = clipChild(*bix, "anim");
        ASSERT_TRUE(anim) << label;
        anim->gotoAndStop(1);
        const auto first = anim->getBounds(bix.get());
        // Taken on frame 1 and kept as the reference; an animation without the clip there leaves
        // this null and skips the identity check below.
        std::shared_ptr<runtime::DisplayObject> flower = anim->getChildByName("flowerClip");
        for (int frame = 2; frame <= anim->totalFrames(); ++frame) {
            anim->gotoAndStop(frame);
            const auto bounds = anim->getBounds(bix.get());
            EXPECT_NEAR(bounds.x + bounds.width / 2, first.x + first.width / 2, 12) << label << " frame " << frame;
            EXPECT_NEAR(bounds.y + bounds.height / 2, first.y + first.height / 2, 12) << label << " frame " << frame;
            if (flower) {
                EXPECT_EQ(anim->getChildByName("flowerClip"), flower) << "frame " << frame;
            }
        }
        // Without this, a missing clip would skip every identity check and the test would still
        // pass.
        if (std::string(label) == "ascending_success") {
            EXPECT_TRUE(flower);
        }
    }
}

}  // namespace
