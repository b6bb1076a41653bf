#pragma once

#include <memory>
#include <string>

#include "app/view/BixNunaBaseView.h"

namespace app {

class PlayerModel;

// A game's one-or-two-players screen. The two choice buttons have no
// navigation element of their own: their actions record the choice in the
// player model and then leave by the view's "complete" element. Leaving the
// screen in any direction stops the start screen's music.
class PlayModeSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.PlayModeSceneView";
    static constexpr const char* ONE_PLAYER = "onePlayer";
    static constexpr const char* TWO_PLAYER = "twoPlayer";
    static constexpr const char* COMPLETE = "complete";

    PlayModeSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                      std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<cranix::SceneSignals> signals,
                      std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID = {},
                      std::string viewTitle = {});
    ~PlayModeSceneView() override;

    static const utils::ClassDescription& typeDescription();

    // The base activation, then the "intro" prompt without interrupting.
    void activate() override;
    // The base deactivation, then every "narrative_music" stops at once.
    void deactivate() override;
    // The base teardown; the player model is dropped.
    void destroy() override;

    // The application's player model; null after destroy.
    const std::shared_ptr<PlayerModel>& playerModel() const { return playerModel_; }

protected:
    // "onePlayer" and "twoPlayer" set the mode and leave by "complete"; every
    // action then reaches the base, which logs it.
    void executeAction(const std::string& action) override;
    // Navigates by the view's own "complete" element; throws without one.
    void dispatchComplete();

private:
    std::shared_ptr<PlayerModel> playerModel_;
};

}  // namespace app
