/*
 * Runs a demonstration application from start to finish without a window and judges it by its
 * screenshots. An input script takes a picture, taps the button, and repeats this until three
 * pictures exist. The background colour of each tells which scene was showing. Since the
 * application relies on process-wide settings, the fixture replaces them before the run and puts
 * them back afterwards.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cranix/synapta/AssetProvider.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaApplication.h"
#include "cranix/synapta/SynaptaScene.h"
#include "fixtures/demo/DemoApplication.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/shell/HeadlessRunner.h"
#include "runtime/shell/MainLoop.h"
#include "utils/log/Debug.h"
#include "utils/ui/ClipButton.h"

namespace {

const runtime::AssetLibrary& demoSkins() {
    static runtime::AssetLibrary library("demo-skins.xml", demo::SKINS);
    return library;
}

// Boots the demonstration through the real bootstrap in the headless runner
// and reads the background colour of the screenshots.
class DemoBootTest : public ::testing::Test {
protected:
    DemoBootTest() {
        utils::Debug::setIsVerbose(false);
        // Scenes get their assets from a process-wide maker. It is swapped before the application
        // starts, and the old one is kept for the destructor.
        previousAssets_ = cranix::SynaptaScene::setAssetProviderMaker(
            [] { return std::make_shared<cranix::AssetProvider>(demoSkins()); });
    }
    ~DemoBootTest() override {
        // The application is destroyed while the demo's settings are still in place; they are
        // reset after it is gone. The pointer is null if the run never reached start().
        if (app_) app_->destroy();
        app_.reset();
        cranix::SynaptaScene::setAssetProviderMaker(std::move(previousAssets_));
        cranix::Config::CONFIG_XML = {};
        // These static labels are shared by all clip buttons, so they are reset for whichever test
        // runs next in this process.
        utils::ClipButton::defaultEnabledLabel = "_up";
        utils::ClipButton::overLabel = "_over";
        std::filesystem::remove_all(dir_);
        utils::Debug::setIsVerbose(true);
    }

    void start(runtime::MainLoop& loop, const runtime::IScreen&) {
        // The configuration has to be in place before init(), and the application joins the stage
        // before it too.
        cranix::Config::CONFIG_XML = runtime::XmlElement::parse(demo::CONFIGURATION);
        app_ = std::make_shared<cranix::SynaptaApplication>();
        loop.stage().addChild(app_);
        app_->init();
    }

    static uint32_t backgroundOf(const std::filesystem::path& png) {
        cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
        EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << png;
        // The stride is in bytes, so this finds the start of row 200. The row is then read as
        // 32-bit pixels and number 20 is taken, which is the point x 20, y 200. The mask drops the
        // top byte, leaving red, green and blue as 0xRRGGBB.
        const auto* row = cairo_image_surface_get_data(image) + 200 * cairo_image_surface_get_stride(image);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[20] & 0xFFFFFF;
        cairo_surface_destroy(image);
        return pixel;
    }

    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "bixnuna-demo-boot";
    std::shared_ptr<cranix::SynaptaApplication> app_;

private:
    cranix::SynaptaScene::AssetProviderMaker previousAssets_;
};

TEST_F(DemoBootTest, ATapOnTheButtonShowsTheSecondScene) {
    std::filesystem::create_directories(dir_);
    const auto first = dir_ / "meadow.png", second = dir_ / "pond.png", back = dir_ / "meadow-again.png";
    runtime::HeadlessRunner::Options options;
    options.width = 720;
    options.height = 440;
    // The same spot is tapped twice, so both scenes need a button at 620, 340, which lies inside
    // the 720 by 440 stage.
    options.script = runtime::InputScript::parse("wait 1\nshot " + first.string() + "\nwait 1\ntap 620 340\nwait 1\nshot " +
                                                 second.string() + "\nwait 1\ntap 620 340\nwait 1\nshot " +
                                                 back.string() + "\n");
    runtime::HeadlessRunner runner(options, runtime::renderStage);
    EXPECT_EQ(runner.run([this](runtime::MainLoop& loop, const runtime::IScreen& screen) { start(loop, screen); }),
              0);
    EXPECT_EQ(backgroundOf(first), 0x2E7D4Fu);
    EXPECT_EQ(backgroundOf(second), 0x2B6CB0u);
    // The first colour again: the second tap led back to the first scene.
    EXPECT_EQ(backgroundOf(back), 0x2E7D4Fu);
}

}  // namespace
