/*
 * Builds a corner button from an id. cornerOf() turns the id into an asset class and a corner, and
 * getClipButton() creates the clip, wraps it as a button and places it from the button's measured
 * size. An unset config or a missing asset throws, while an unknown id gives null.
 */
#include "app/view/common/CommonUIFactory.h"

#include <stdexcept>

#include "cranix/synapta/Config.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "utils/ui/ClipButton.h"

namespace app {

namespace {

struct Corner {
    const char* assetClass;
    bool right;
    bool bottom;
    // Buttons between this one and its corner's side edge.
    int inset = 0;
};

const Corner* cornerOf(const std::string& id) {
    // Static, so the returned pointers stay valid after the call.
    static const Corner pause{"CommonUIPauseButton", true, false};
    static const Corner home{"CommonUIHomeButton", false, false};
    static const Corner skip{"CommonUISkipButton", true, true};
    static const Corner help{"CommonUIHelpButton", true, false, 1};
    if (id == CommonUIFactory::PAUSE) return &pause;
    if (id == CommonUIFactory::HOME) return &home;
    if (id == CommonUIFactory::SKIP) return &skip;
    if (id == CommonUIFactory::HELP) return &help;
    return nullptr;
}

}  // namespace

std::shared_ptr<utils::ClipButton> CommonUIFactory::getClipButton(const std::string& id, ClickFunction onClick) {
    if (!config) throw std::logic_error("Config not initialised");
    const Corner* corner = cornerOf(id);
    if (!corner) return nullptr;
    const auto clip = runtime::AssetLibrary::builtIn().newClip(corner->assetClass);
    if (!clip) throw std::runtime_error(std::string("No clip named ") + corner->assetClass + " in the asset library");
    auto button = utils::ClipButton::create(clip, [onClick = std::move(onClick)](const utils::ClipButton::ClickParams&) {
        // An empty click function is allowed; the button then does nothing when clicked.
        if (onClick) onClick();
    });
    const auto& area = config->applicationRect();
    const double w = button->width();
    const double h = button->height();
    // With w = 40 and a margin of 10, pause (inset 0) gets 20 + 10 = 30 and help (inset 1) gets 30
    // + 50 = 80. In an area 800 wide their origins are at x = 770 and x = 720.
    const double fromSide = w / 2 + MARGIN + corner->inset * (w + MARGIN);
    button->setX(corner->right ? area.width - fromSide : fromSide);
    button->setY(corner->bottom ? area.height - (h / 2 + MARGIN) : h / 2 + MARGIN);
    return button;
}

}  // namespace app
