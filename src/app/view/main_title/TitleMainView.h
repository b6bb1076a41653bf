#pragma once

#include <memory>

#include "app/view/BixNunaBaseView.h"

namespace app {

// The title screen, with the play and parents' buttons. Its audio
// controller leaves its sounds registered for the rest of the run.
class TitleMainView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.main_title.TitleMainView";
    static constexpr const char* FRAME_KEY = "TITLE";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();

    // The base activation, the "music" collection, the title frame, then the
    // stage's resize notification (at once, or when the skin arrives there).
    void activate() override;

protected:
    // A StartSceneAudioController.
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;
};

}  // namespace app
