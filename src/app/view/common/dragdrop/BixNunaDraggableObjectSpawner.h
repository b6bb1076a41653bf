#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/view/common/dragdrop/IBixnunaSelectable.h"
#include "app/view/common/dragdrop/NeighbourIDs.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggableObjectSpawner.h"

namespace app {

// A source that can be selected (a red glow on its skin by default) and
// knows its neighbours' ids, given as one text such as "8x2x5x10": north,
// east, south and west.
class BixNunaDraggableObjectSpawner : public DeviceDraggableObjectSpawner, public IBixnunaSelectable {
public:
    static constexpr int STATE_UNSELECTED = 0;
    static constexpr int STATE_SELECTED = 1;

    BixNunaDraggableObjectSpawner(std::shared_ptr<runtime::DisplayObject> clip, runtime::ChildFactory spawnClass,
                                  const std::string& neighbourIDs);

    void select() override { setState(STATE_SELECTED); }
    void unselect() override { setState(STATE_UNSELECTED); }
    bool selected() const override { return _state == STATE_SELECTED; }
    // The leading whole number of that direction's id (0 when the id is
    // missing or does not begin with a number).
    int neighbourIDAt(const std::string& direction) const override;
    // Unselects, hides the skin, turns tab focus off and sends onSpawnSignal.
    void onSpawn() override;

    runtime::Signal<std::shared_ptr<IBixnunaSelectable>> focusInSignal;
    runtime::Signal<> onRespawnSignal;

protected:
    virtual void setState(int state);

    int _state = STATE_UNSELECTED;
    NeighbourIDs neighbourIDs;
};

}  // namespace app
