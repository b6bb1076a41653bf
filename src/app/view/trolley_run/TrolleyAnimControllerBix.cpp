/*
 * Plays the pickup animation and then sets its marker to the item's kind; the order matters,
 * because the marker is looked up in nestedAnimation, the animation being shown.
 */
#include "app/view/trolley_run/TrolleyAnimControllerBix.h"

#include <stdexcept>

#include "app/view/trolley_run/TrolleyRunCharacterStates.h"
#include "runtime/display/MovieClip.h"

namespace app {

void TrolleyAnimControllerBix::doItemCollection(const std::string& kind, Callback onComplete) {
    playFrom(std::string(TrolleyRunCharacterStates::COLLECT_ITEM), false, false, std::move(onComplete));
    auto marker = nestedAnimation
                      ? std::dynamic_pointer_cast<runtime::MovieClip>(nestedAnimation->getChildByName(MARKER))
                      : nullptr;
    if (!marker) throw std::runtime_error("Bix's \"collect_item\" has no child \"marker\"");
    // Checked before the jump, so an unknown kind gives an error that names it; the animation has
    // already started by then.
    if (!marker->hasLabel(kind)) throw std::runtime_error("Bix's \"marker\" has no frame \"" + kind + "\"");
    marker->gotoAndStop(kind);
}

}  // namespace app
