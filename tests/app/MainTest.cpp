/*
 * Checks how the application places itself on a screen and what it shows at start, first by values
 * and then by pixels. The value tests build an AppHarness for a screen size and read the
 * container, the configuration and the trace. The screenshot tests bypass the harness: they launch
 * through HeadlessRunner, write a PNG, read it back with cairo and measure the share of a colour
 * in a rectangle. Since launching sets process-wide state, the screenshot fixture clears it again
 * when each test ends.
 */
#include "app/main.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "AppHarness.h"
#include "app/Launcher.h"
#include "app/model/BixNunaConfig.h"
#include "app/utils/ScreenPositioningHelper.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/shell/HeadlessRunner.h"

namespace apptest {
namespace {

// A screen size with the scale and the container offset expected on it, in screen pixels.
struct Placement {
    int width, height;
    double scale, x, y;
};

class ApplicationPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(ApplicationPlacement, ScalesAndCentresTheBaseContainer) {
    const Placement p = GetParam();
    AppHarness harness(p.width, p.height);
    const auto& container = *harness.application->container();
    EXPECT_NEAR(app::main::scaleFactor, p.scale, 1e-9);
    EXPECT_NEAR(container.scaleX(), p.scale, 1e-9);
    EXPECT_NEAR(container.scaleY(), p.scale, 1e-9);
    EXPECT_NEAR(container.x(), p.x, 1e-9);
    EXPECT_NEAR(container.y(), p.y, 1e-9);
    EXPECT_DOUBLE_EQ(app::ScreenPositioningHelper::scaleFactor(), app::main::scaleFactor);

    // The new size changes the aspect too, so a placement worked out again would give other
    // numbers.
    harness.loop.stage().setSize(p.width / 2, p.height / 3);
    EXPECT_NEAR(container.scaleX(), p.scale, 1e-9) << "measured once, at start";
    EXPECT_NEAR(container.x(), p.x, 1e-9);
    EXPECT_NEAR(container.y(), p.y, 1e-9);
}

// The smaller of width / 720 and height / 440 is the scale, and the other axis is centred. For
// 1920 by 1080 the ratios are 2.667 and 2.455, so height decides: x = 960 - 360 * 2.455 = 76.4 and
// y = 0. For 1024 by 768 they are 1.422 and 1.745, so width decides: x = 0 and y = 384 - 220 *
// 1.422 = 71.1.
INSTANTIATE_TEST_SUITE_P(Screens, ApplicationPlacement,
                         ::testing::Values(Placement{1920, 1080, 1080.0 / 440, 960 - 360 * (1080.0 / 440), 0},
                                           Placement{2160, 1080, 1080.0 / 440, 1080 - 360 * (1080.0 / 440), 0},
                                           Placement{1280, 800, 1280.0 / 720, 0, 400 - 220 * (1280.0 / 720)},
                                           Placement{2400, 1600, 2400.0 / 720, 0, 800 - 220 * (2400.0 / 720)},
                                           Placement{1024, 768, 1024.0 / 720, 0, 384 - 220 * (1024.0 / 720)}));

TEST(Application, StartsOnTheSplashWithTheFrameAboveTheRootView) {
    AppHarness harness;
    EXPECT_FALSE(utils::Debug::isVerbose());
    EXPECT_EQ(harness.currentSceneID(), "splash_scene");
    const auto& container = *harness.application->container();
    // Later children draw on top, so the order of these two is what puts the frame above the
    // scenes.
    ASSERT_EQ(container.numChildren(), 2);
    EXPECT_EQ(container.getChildAt(0), harness.application->root()->view());
    const auto frame = std::dynamic_pointer_cast<runtime::MovieClip>(container.getChildAt(1));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->className(), "Frame");
    EXPECT_EQ(frame->currentFrame(), 1);
    EXPECT_FALSE(frame->mouseEnabled());
}

TEST(Application, HandsTheConfigurationAndTheRootSceneManagerOn) {
    AppHarness harness;
    const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->rootSceneManager(), harness.manager());
    EXPECT_EQ(config->applicationRect().width, 720);
    EXPECT_EQ(config->applicationRect().height, 440);
}

TEST(Application, EnteringAGameShowsThatGamesFrame) {
    AppHarness harness;
    const auto frame = std::dynamic_pointer_cast<runtime::MovieClip>(harness.application->container()->getChildAt(1));
    const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
    // Loading a game's configuration both changes the scene and moves the frame clip, which was on
    // 1 at start, to that game's picture. The clip was fetched beforehand, so the same object has
    // to change.
    config->initGameSpecificXML("config/config_trolley_run.xml");
    EXPECT_EQ(harness.currentSceneID(), "TR_start_scene");
    EXPECT_EQ(frame->currentFrame(), 5);
}

TEST(Application, ReportsTheMeasuredScreenOnceOnTheTrace) {
    AppHarness harness(1024, 768);
    const auto& lines = harness.trace.lines();
    const auto first = std::find(lines.begin(), lines.end(), "ScreenPositioningHelper reports the following dimensions:");
    ASSERT_NE(first, lines.end());
    // The heading and the five lines after it must exist before first[1] to first[5] are read.
    ASSERT_GE(lines.end() - first, 6);
    EXPECT_EQ(first[1], "appWidth: 720 appHeight: 440");
    EXPECT_EQ(first[2], "stageFullScreenWidth: 1024 stageFullScreenHeight: 768");
    EXPECT_EQ(first[5], "closestAspect: 1.3333333333333333");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), *first), 1);
}

TEST(Application, PortraitScreenBoundsAreMeasuredInLandscape) {
    // The bounds are 800 wide and 1280 high. Turned to landscape they give min(1280 / 720, 800 /
    // 440) = 1.778; taken as they stand they would give 800 / 720 = 1.111.
    AppHarness harness(runtime::FakeScreen({1280, 800}, runtime::Rectangle{0, 0, 800, 1280}));
    EXPECT_NEAR(app::main::scaleFactor, 1280.0 / 720, 1e-9);
}

// Screenshots of the real application through the headless runner.
class ApplicationScreenshots : public ::testing::Test {
protected:
    // Undoes by hand what a launch leaves in static state, and removes the pictures even when a
    // check failed.
    ~ApplicationScreenshots() override {
        std::filesystem::remove_all(dir_);
        cranix::Config::CONFIG_XML = {};
        app::CommonUIFactory::config.reset();
        utils::Debug::setIsVerbose(true);
    }

    // Launches the application on a screen of this size, lets two frames pass, writes the shot and
    // returns its path. The size is the file name, so two sizes in one test don't overwrite each
    // other.
    std::filesystem::path shoot(int width, int height) {
        std::filesystem::create_directories(dir_);
        const auto png = dir_ / (std::to_string(width) + "x" + std::to_string(height) + ".png");
        runtime::HeadlessRunner::Options options;
        options.width = width;
        options.height = height;
        options.script = runtime::InputScript::parse("wait 2\nshot " + png.string() + "\n");
        runtime::HeadlessRunner runner(options, runtime::renderStage);
        EXPECT_EQ(runner.run([](runtime::MainLoop& loop, const runtime::IScreen& screen) {
            app::launch(loop, screen, std::make_shared<runtime::FakeReachabilityMonitor>());
        }), 0);
        utils::SoundManager::reset();
        return png;
    }

    // Of this process: test programs of other build trees may run at once.
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("bixnuna-app-shots-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A screenshot read back from its PNG file.
class Image {
public:
    // On failure cairo returns an error surface and not null, so the destructor can still destroy
    // it, and shareOf answers 0.
    explicit Image(const std::filesystem::path& png) : surface_(cairo_image_surface_create_from_png(png.c_str())) {
        EXPECT_EQ(cairo_surface_status(surface_), CAIRO_STATUS_SUCCESS) << png;
    }
    ~Image() { cairo_surface_destroy(surface_); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The share of pixels in a rectangle of the image that have the colour.
    double shareOf(uint32_t colour, int x0, int y0, int x1, int y1) const {
        if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return 0;
        const auto* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        int hits = 0;
        // The right and bottom edges are exclusive, and the rectangle must hold at least one pixel
        // because its area is the divisor below.
        for (int y = y0; y < y1; ++y) {
            // The stride counts bytes and may exceed width * 4, so the row is found in bytes
            // before it is read as 32-bit pixels. The mask drops the top byte, which is alpha or
            // unused.
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            for (int x = x0; x < x1; ++x) hits += (row[x] & 0xFFFFFF) == colour;
        }
        return double(hits) / ((x1 - x0) * (y1 - y0));
    }

private:
    cairo_surface_t* surface_;
};

constexpr uint32_t FRAME_BORDER = 0x4FC3F7;
constexpr uint32_t FRAME_STAR = 0xFFF176;

TEST_F(ApplicationScreenshots, WideScreenHasBandsLeftAndRight) {
    const Image image(shoot(1920, 1080));
    // The stage spans x = 76.4 to 1843.6 here, so both 70-pixel strips lie wholly in the bands.
    EXPECT_GT(image.shareOf(FRAME_BORDER, 0, 0, 70, 1080), 0.6);
    EXPECT_GT(image.shareOf(FRAME_BORDER, 1850, 0, 1920, 1080), 0.6);
    EXPECT_LT(image.shareOf(FRAME_BORDER, 200, 0, 1720, 1080), 0.05) << "the splash fills the middle";
}

TEST_F(ApplicationScreenshots, FourByThreeScreenHasBandsAboveAndBelow) {
    const Image image(shoot(1024, 768));
    // The stage spans y = 71.1 to 696.9 here, so rows 0 to 65 and 703 to 768 are band only.
    EXPECT_GT(image.shareOf(FRAME_BORDER, 0, 0, 1024, 65), 0.6);
    EXPECT_GT(image.shareOf(FRAME_BORDER, 0, 703, 1024, 768), 0.6);
    EXPECT_LT(image.shareOf(FRAME_BORDER, 0, 120, 1024, 648), 0.05) << "the splash fills the middle";
    // The four corner ornaments show whole: their stars' centres are on screen.
    for (const auto& [x, y] : {std::pair{32, 33}, {988, 33}, {32, 730}, {988, 730}})
        EXPECT_GT(image.shareOf(FRAME_STAR, x, y, x + 5, y + 5), 0.9) << x << "," << y;
}

// Beyond the frame's own box its colour goes on: no white bands.
TEST_F(ApplicationScreenshots, UltraWideBandsWearTheFrameColour) {
    // At scale 2.455 the stage starts at x = 1260 - 883.6 = 376.4, so the outer 150 pixels are far
    // from it and have to be almost pure border colour.
    const Image image(shoot(2520, 1080));
    EXPECT_GT(image.shareOf(FRAME_BORDER, 0, 0, 150, 1080), 0.99);
    EXPECT_GT(image.shareOf(FRAME_BORDER, 2370, 0, 2520, 1080), 0.99);
}

}  // namespace
}  // namespace apptest
