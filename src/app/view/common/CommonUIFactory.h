#pragma once

#include <functional>
#include <memory>
#include <string>

namespace cranix {
class Config;
}
namespace utils {
class ClipButton;
}

namespace app {

// Makes the standard corner buttons of the application area: "pause" top
// right, "home" top left and "skip" bottom right, each with its origin
// 10 points plus half its size in from the two nearest edges (the art is
// centred on its origin), and "help" top right beside the pause button,
// one button and margin further in. A button is enabled and shows "up" from the start;
// the caller adds it to its skin, which owns it. The click function should
// hold its view weakly: nothing destroys the button with the view.
class CommonUIFactory {
public:
    static constexpr double MARGIN = 10;
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* HOME = "home";
    static constexpr const char* SKIP = "skip";
    static constexpr const char* HELP = "help";

    using ClickFunction = std::function<void()>;

    CommonUIFactory() = delete;

    // The application configuration, whose applicationRect the buttons are
    // placed in; set once start-up is complete.
    static inline std::shared_ptr<cranix::Config> config;

    // A new button for "pause", "home", "skip" or "help" that calls `onClick`
    // without arguments; null for any other id. Raises std::logic_error
    // "Config not initialised" while `config` is not set.
    static std::shared_ptr<utils::ClipButton> getClipButton(const std::string& id, ClickFunction onClick);
};

}  // namespace app
