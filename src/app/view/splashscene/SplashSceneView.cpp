/*
 * Waits for the skin's animation to reach its last frame, then navigates away. init finds the
 * clip, update polls it, and moveOn looks up the navigation element.
 */
#include "app/view/splashscene/SplashSceneView.h"

#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/display/MovieClip.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/Debug.h"

namespace app {

const utils::ClassDescription& SplashSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<SplashSceneView>("SplashSceneView").base<BixNunaBaseView>();
    return table;
}

void SplashSceneView::init() {
    BixNunaBaseView::init();
    if (_sceneSkin) anim = std::dynamic_pointer_cast<runtime::MovieClip>(_sceneSkin->getChildByName(HUG_ANIM));
    if (!anim) utils::Debug::warning(*this, "no clip", HUG_ANIM, "in the skin: the splash moves on at once");
}

void SplashSceneView::activate() {
    BixNunaBaseView::activate();
    if (const auto controller = audioLogic) controller->voxManager()->playMusic();
}

void SplashSceneView::update() {
    if (isDestroyed() || !updateEnabled() || !animationEnded()) return;
    // Updates go off before the navigation, which destroys the view. If the element is missing,
    // the splash therefore stays up and does not try again.
    disableUpdate();
    moveOn();
}

// A missing clip counts as ended, so update never waits for one; otherwise a 40-frame clip ends at
// frame 40.
bool SplashSceneView::animationEnded() const { return !anim || anim->currentFrame() == anim->totalFrames(); }

// Navigating destroys this view: nothing may follow it.
void SplashSceneView::moveOn() {
    const auto node = navigationTable->getNavigationNode(NEXT);
    if (node.isNull()) {
        utils::Debug::warning(*this, "no navigation element", NEXT, "to move on with");
        return;
    }
    navigateTo(node);
}

void SplashSceneView::destroy() {
    // A second call does nothing.
    if (isDestroyed()) return;
    BixNunaBaseView::destroy();
    anim.reset();
}

}  // namespace app
