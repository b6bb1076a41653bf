#pragma once

#include "app/view/BixNunaBaseView.h"

namespace app {

// A game's start screen: play, or back to the hub. Its music, the sound
// "narrative_music", is played straight on the sound manager's default
// channel, so it outlives the view and carries on under the play-mode
// screen; its audio controller keeps its sounds registered for the run.
class StartSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.StartSceneView";
    static constexpr const char* MUSIC = "narrative_music";
    // The largest 32-bit signed integer: the music loops for the run.
    static constexpr int MUSIC_LOOPS = 2147483647;

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();

    // The base activation, then the music on the default channel.
    void activate() override;

protected:
    // A StartSceneAudioController over the assets, the skin and the view title.
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;
};

}  // namespace app
