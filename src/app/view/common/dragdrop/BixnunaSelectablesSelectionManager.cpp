/*
 * Moves a single selection through a list of selectables, by focus or by arrow key. Both routes
 * clear every mark, select the new item and record it as current, and the next arrow key reads its
 * neighbour id from that record.
 */
#include "app/view/common/dragdrop/BixnunaSelectablesSelectionManager.h"

#include "app/view/common/dragdrop/BixNunaDraggableObjectSpawner.h"
#include "app/view/common/dragdrop/DeviceBixNunaDragDropManager.h"
#include "cranix/assets/IAssetProvider.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace app {

BixnunaSelectablesSelectionManager::BixnunaSelectablesSelectionManager(
    std::shared_ptr<runtime::DisplayObjectContainer> skin, std::shared_ptr<DeviceBixNunaDragDropManager>,
    std::shared_ptr<cranix::IAssetProvider>)
    : skin(std::move(skin)) {}

void BixnunaSelectablesSelectionManager::enableSpawners() {
    for (const auto& selectable : selectables_) {
        auto spawner = std::dynamic_pointer_cast<BixNunaDraggableObjectSpawner>(selectable);
        // The list may also hold selectables that are not drag sources, such as buttons; the cast
        // passes over them.
        if (!spawner) continue;
        spawner->enable();
        spawner->tabEnable();
    }
}

void BixnunaSelectablesSelectionManager::disableSpawners() {
    for (const auto& selectable : selectables_) {
        // Only the marks are cleared here: currentSelectable_ stays, so a later arrow key still
        // starts from it.
        selectable->unselect();
        if (auto spawner = std::dynamic_pointer_cast<BixNunaDraggableObjectSpawner>(selectable)) spawner->disable();
    }
}

void BixnunaSelectablesSelectionManager::unselectAll() {
    for (const auto& selectable : selectables_) selectable->unselect();
}

void BixnunaSelectablesSelectionManager::makeCurrent(const std::shared_ptr<IBixnunaSelectable>& selectable) {
    currentSelectable_ = selectable;
}

void BixnunaSelectablesSelectionManager::handleFocus(const std::shared_ptr<IBixnunaSelectable>& selectable) {
    unselectAll();
    // A null selectable leaves nothing marked but keeps the previous current one.
    if (!selectable) return;
    selectable->select();
    makeCurrent(selectable);
}

void BixnunaSelectablesSelectionManager::selectNeighbour(int id) {
    // Ids count from 1, so id 1 is index 0. Id 0 (no neighbour) becomes -1 and the
    // unknown-direction answer -1 becomes -2; both are turned away before the present selection is
    // touched.
    const int index = id - 1;
    if (index < 0 || index >= static_cast<int>(selectables_.size())) return;
    unselectAll();
    selectables_[index]->select();
    makeCurrent(selectables_[index]);
}

void BixnunaSelectablesSelectionManager::handleKeyUp(uint32_t keyCode) {
    if (!currentSelectable_) return;
    const char* direction = keyCode == 37 ? "west" : keyCode == 38 ? "north" : keyCode == 39 ? "east"
                                                                  : keyCode == 40 ? "south" : nullptr;
    // Any other key gives id 0, which selectNeighbour() ignores.
    selectNeighbour(direction ? getNeighbourID(*currentSelectable_, direction) : 0);
}

int BixnunaSelectablesSelectionManager::getNeighbourID(const IBixnunaSelectable& selectable,
                                                       const std::string& direction) const {
    return selectable.neighbourIDAt(direction);
}

}  // namespace app
