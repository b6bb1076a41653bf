#pragma once

#include <memory>

#include "app/view/BixNunaBaseView.h"

namespace runtime {
class Event;
class KeyboardEvent;
class MovieClip;
}  // namespace runtime

namespace app {

class StageKeyListener;

// A game's titles: the skin's child "anim" stepped one frame per update,
// then on to the intro by the view's own "skip" element. Space (heard on
// the stage from the skin's first arrival there) and the skin's skip button
// leave early by the same element; whichever comes first leaves, once.
class TitlesSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.TitlesSceneView";
    static constexpr const char* ANIM = "anim";
    static constexpr const char* SKIP = "skip";
    static constexpr const char* MUSIC = "music";

    using BixNunaBaseView::BixNunaBaseView;
    ~TitlesSceneView() override;

    static const utils::ClassDescription& typeDescription();

    // The base init, then waits for the skin's arrival on the stage and
    // takes the animation, held on its first frame.
    void init() override;
    // The base update, then one step of the animation; one update after its
    // last frame the view's updates go off and it skips.
    void update() override;
    // The base activation, then every "narrative_music" stops at once and
    // the "music" collection plays on the view's music sub-channel.
    void activate() override;
    // Stops hearing keys, then the base deactivation.
    void deactivate() override;
    // Stops hearing the stage and the skin, then the base teardown.
    void destroy() override;

    // Null without a skin or an "anim" child.
    const std::shared_ptr<runtime::MovieClip>& titlesAnim() const { return titlesAnim_; }

protected:
    // Navigates by the view's own "skip" element; throws without one.
    void skip();
    void handleKeyDown(runtime::KeyboardEvent& event);

private:
    void stopListeningToStageKeys();

    std::shared_ptr<runtime::MovieClip> titlesAnim_;
    std::shared_ptr<StageKeyListener> stageKeys_;
};

}  // namespace app
