#include "app/Launcher.h"

#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/shell/MainLoop.h"
#include "runtime/shell/Screen.h"

namespace app {

namespace {

constexpr double kAppWidth = 720;
constexpr double kAppHeight = 440;

// A stand-in screen until the application's own start-up is in place: the
// 720 by 440 stage scaled into the screen, with one button that changes
// colour when pressed.
std::shared_ptr<runtime::Sprite> standInScreen() {
    auto root = std::make_shared<runtime::Sprite>();
    root->graphics().beginFill(0x2E7D4F);
    root->graphics().drawRect(0, 0, kAppWidth, kAppHeight);
    root->graphics().endFill();

    auto button = std::make_shared<runtime::Sprite>();
    button->setName("button");
    button->setButtonMode(true);
    auto paint = [raw = button.get()](uint32_t colour) {
        raw->graphics().clear();
        raw->graphics().beginFill(colour);
        raw->graphics().drawCircle(0, 0, 60);
        raw->graphics().endFill();
    };
    paint(0xF2C14E);
    button->setX(kAppWidth / 2);
    button->setY(kAppHeight / 2);
    button->addEventListener(runtime::MouseEvent::CLICK, [paint, on = false](runtime::Event&) mutable {
        on = !on;
        paint(on ? 0xE8684A : 0xF2C14E);
    });
    root->addChild(button);
    return root;
}

void fit(runtime::DisplayObject& content, const runtime::Stage& stage) {
    const double scale = std::min(stage.stageWidth() / kAppWidth, stage.stageHeight() / kAppHeight);
    content.setScaleX(scale);
    content.setScaleY(scale);
    content.setX((stage.stageWidth() - kAppWidth * scale) / 2);
    content.setY((stage.stageHeight() - kAppHeight * scale) / 2);
}

}  // namespace

void launch(runtime::MainLoop& loop, const runtime::IScreen&) {
    auto screen = standInScreen();
    runtime::Stage& stage = loop.stage();
    stage.addChild(screen);
    fit(*screen, stage);
    stage.addEventListener(runtime::Event::RESIZE,
                           [screen = std::weak_ptr(screen), &stage](runtime::Event&) {
                               if (auto s = screen.lock()) fit(*s, stage);
                           });
}

}  // namespace app
