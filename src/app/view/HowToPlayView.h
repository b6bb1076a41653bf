#pragma once

#include <memory>
#include <string>

#include "app/view/ClickDismissableView.h"

namespace runtime {
class KeyboardEvent;
class MovieClip;
}  // namespace runtime

namespace cranix {
class ViewContract;
}

namespace app {

// A game's help overlay, laid over the game as a modal scene. Handed the
// default skin id "SceneSkin", it builds the current game's help skin for
// the player mode (prefix + "SceneSkinPlayer1" for one player, "...Player2"
// for two). Its "helpAnim" is stepped one frame per update and rewound,
// with the "intro" voice-over, on activation and on "replay". A "restart"
// element first sends the configuration's restart notifier (the game below
// starts anew), then leads on. It ignores every key, the back key included.
class HowToPlayView : public ClickDismissableView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.HowToPlayView";
    static constexpr const char* DEFAULT_SKIN = "SceneSkin";
    static constexpr const char* HELP_ANIM = "helpAnim";
    static constexpr const char* REPLAY = "replay";
    static constexpr const char* RESTART = "restart";

    HowToPlayView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                  std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<cranix::SceneSignals> signals,
                  std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID = {},
                  std::string viewTitle = {});
    ~HowToPlayView() override;

    static const utils::ClassDescription& typeDescription();
    // Every button is a child of both player skins of the game's prefix.
    static void checkConfiguration(cranix::ViewContract& contract);

    // The skin id the view builds for the one it is handed.
    static std::string helpSkinFor(const std::string& sceneSkinID, const std::shared_ptr<cranix::Config>& config);

    void init() override;
    void activate() override;
    void update() override;
    void destroy() override;
    void replay();

    // Injectable; nothing reads it.
    std::string playerSpecificHelp = "false";

    const std::shared_ptr<runtime::MovieClip>& animation() const { return helpAnim; }
    const std::string& skinID() const { return sceneSkinID; }

protected:
    void navigateTo(const runtime::XmlElement& node) override;
    void executeAction(const std::string& action) override;
    void onKeyDown(runtime::KeyboardEvent& event) override;

    std::shared_ptr<runtime::MovieClip> helpAnim;
};

}  // namespace app
