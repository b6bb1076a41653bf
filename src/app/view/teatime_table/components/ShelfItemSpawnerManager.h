#pragma once

#include <memory>
#include <vector>

#include "app/view/common/dragdrop/BixnunaSelectablesSelectionManager.h"
#include "runtime/core/Signal.h"

namespace app {

class SelectableClipButton;
class TeatimeDraggableObjectSpawner;

// The making scene's shelf: the ten shelf clips of the skin turned into
// drag sources (solids first, then sauces, each on top of the skin and
// registered with the drag manager), then listed as selectables by their
// order, with the Done button last (so the Done button is neighbour 11).
class ShelfItemSpawnerManager : public BixnunaSelectablesSelectionManager {
public:
    // Throws when a shelf clip or an ingredient class is missing.
    ShelfItemSpawnerManager(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                            std::shared_ptr<DeviceBixNunaDragDropManager> dragManager,
                            std::shared_ptr<cranix::IAssetProvider> assets,
                            std::shared_ptr<SelectableClipButton> doneButton);

    const std::shared_ptr<IBixnunaSelectable>& selectedSpawner() const { return currentSelectable(); }
    // Selects the Done button.
    void highlightDone();
    void destroy() override;

    // In selection order.
    const std::vector<std::shared_ptr<TeatimeDraggableObjectSpawner>>& items() const { return items_; }

    // The shelf item that was taken.
    runtime::Signal<std::shared_ptr<TeatimeDraggableObjectSpawner>> onSpawnSignal;

protected:
    void enableFirstAvailableSelectable() override;

private:
    void addItem(const std::shared_ptr<TeatimeDraggableObjectSpawner>& item, DeviceBixNunaDragDropManager& dragManager);

    std::shared_ptr<SelectableClipButton> doneButton_;
    std::vector<std::shared_ptr<TeatimeDraggableObjectSpawner>> items_;
};

}  // namespace app
