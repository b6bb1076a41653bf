/*
 * Adds a selected state, shown as a filter on the clip, and neighbour lookup to a drag source.
 * Every change of state passes through the virtual setState(), including the unselect at a spawn.
 */
#include "app/view/common/dragdrop/BixNunaDraggableObjectSpawner.h"

#include "utils/dragdrop/OverStateGlow.h"

namespace app {

BixNunaDraggableObjectSpawner::BixNunaDraggableObjectSpawner(std::shared_ptr<runtime::DisplayObject> clip,
                                                             runtime::ChildFactory spawnClass,
                                                             const std::string& ids)
    : DeviceDraggableObjectSpawner(std::move(clip), std::move(spawnClass)), neighbourIDs(ids) {
    setClassName("BixNunaDraggableObjectSpawner");
}

int BixNunaDraggableObjectSpawner::neighbourIDAt(const std::string& direction) const {
    return neighbourIDs.at(direction);
}

void BixNunaDraggableObjectSpawner::onSpawn() {
    // The selection is dropped before the signal, so listeners find the source unselected and
    // hidden.
    unselect();
    if (clip) clip->setVisible(false);
    setTabEnabled(false);
    onSpawnSignal.dispatch();
}

void BixNunaDraggableObjectSpawner::setState(int state) {
    // The state is stored before the clip is checked, so selected() stays right without a clip.
    _state = state;
    if (!clip) return;
    if (state == STATE_SELECTED) {
        clip->setFilters({utils::OverStateGlow::target()});
    } else {
        clip->setFilters({});
    }
}

}  // namespace app
