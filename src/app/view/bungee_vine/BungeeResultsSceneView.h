#pragma once

#include <memory>

#include "app/view/BixNunaBaseView.h"

namespace runtime {
class Bitmap;
}

namespace cranix {
class ViewContract;
}

namespace app {

// The bungee vine's results: the painting just made, shown at the size it
// was painted (its bitmap scaled by 1 / canvas scale) in the skin's
// "canvasContainer", with music and a closing voice-over. Without a stored
// painting, or with a scale that is not above 0, the skin shows alone and a
// trace says why.
class BungeeResultsSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.bungee_vine.BungeeResultsSceneView";
    static constexpr const char* NARRATIVE = "narrative";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();
    // The skin holds "canvasContainer".
    static void checkConfiguration(cranix::ViewContract& contract);

    void init() override;
    void activate() override;

    // Null when there was nothing to show.
    const std::shared_ptr<runtime::Bitmap>& painting() const { return painting_; }

private:
    std::shared_ptr<runtime::Bitmap> painting_;
};

}  // namespace app
