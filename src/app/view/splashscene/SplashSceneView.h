#pragma once

#include <memory>

#include "app/view/BixNunaBaseView.h"

namespace runtime {
class MovieClip;
}

namespace app {

// The splash screen. Its skin's animation "hugAnim" plays on its own
// timeline; the view's update only watches it and, on the first update that
// finds it on its last frame, switches the view's updates off and moves on
// by the view's own "next" navigation element, so it moves on exactly once.
// A skin without "hugAnim" moves on at the first update.
class SplashSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.splashscene.SplashSceneView";
    static constexpr const char* HUG_ANIM = "hugAnim";
    static constexpr const char* NEXT = "next";

    using BixNunaBaseView::BixNunaBaseView;

    static const utils::ClassDescription& typeDescription();

    // The base init, then takes the skin's direct child "hugAnim".
    void init() override;
    // The base activation, then the "music" collection.
    void activate() override;
    // Watches the animation; steps nothing the view registered.
    void update() override;
    void destroy() override;

    // Null when the skin holds no clip "hugAnim", and after destroy.
    const std::shared_ptr<runtime::MovieClip>& animation() const { return anim; }

protected:
    bool animationEnded() const;
    void moveOn();

    std::shared_ptr<runtime::MovieClip> anim;
};

}  // namespace app
