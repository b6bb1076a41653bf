/*
 * Wraps a skin's marked clips once, at construction, which already starts their first delays even
 * while updates are disabled, then passes updates and the teardown on to them.
 */
#include "app/view/ViewIncidentalManager.h"

#include "app/view/UpdatebleIncidental.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

#include <utility>

namespace app {

ViewIncidentalManager::ViewIncidentalManager(const std::shared_ptr<runtime::DisplayObjectContainer>& skin) {
    if (!skin) return;
    for (int index = 0; index < skin->numChildren(); ++index) {
        const auto& child = skin->getChildAt(index);
        if (!child || child->className().find(INCIDENTAL_MARK) == std::string::npos) continue;
        if (auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(child)) {
            incidentals.push_back(UpdatebleIncidental::create(std::move(clip)));
        }
    }
}

ViewIncidentalManager::~ViewIncidentalManager() = default;

void ViewIncidentalManager::update() {
    if (!_updateEnabled) return;
    // Walks a copy, so a change to the list during an update can't invalidate the loop.
    const auto walk = incidentals;
    for (const auto& incidental : walk) incidental->update();
}

void ViewIncidentalManager::destroy() {
    // The list is emptied first, so a second destroy() finds nothing to do.
    const auto walk = std::exchange(incidentals, {});
    for (const auto& incidental : walk) incidental->destroy();
}

}  // namespace app
