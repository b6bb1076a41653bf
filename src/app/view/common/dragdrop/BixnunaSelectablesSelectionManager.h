#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/view/common/dragdrop/IBixnunaSelectable.h"

namespace runtime {
class DisplayObjectContainer;
}
namespace cranix {
class IAssetProvider;
}

namespace app {

class DeviceBixNunaDragDropManager;

// A list of selectables of which one at a time shows as selected, and the
// moves of that selection along the neighbour ids the selectables carry (an
// id is a position in the list counted from 1; 0 is no neighbour). The
// subclass fills the list. The arrow-key handler is built but attached to
// nothing.
class BixnunaSelectablesSelectionManager {
public:
    BixnunaSelectablesSelectionManager(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                                       std::shared_ptr<DeviceBixNunaDragDropManager> dragManager,
                                       std::shared_ptr<cranix::IAssetProvider> assets);
    virtual ~BixnunaSelectablesSelectionManager() = default;

    // Every drag source in the list is enabled and tab-focusable; the rest
    // are left alone.
    void enableSpawners();
    // Every selectable is unselected, and every drag source disabled.
    void disableSpawners();
    virtual void destroy() {}

    const std::shared_ptr<IBixnunaSelectable>& currentSelectable() const { return currentSelectable_; }
    const std::vector<std::shared_ptr<IBixnunaSelectable>>& selectables() const { return selectables_; }

protected:
    void handleFocus(const std::shared_ptr<IBixnunaSelectable>& selectable);
    // Selects the id's selectable; an id outside the list changes nothing.
    void selectNeighbour(int id);
    // 37 to 40 (left, up, right, down) move to that neighbour.
    void handleKeyUp(uint32_t keyCode);
    int getNeighbourID(const IBixnunaSelectable& selectable, const std::string& direction) const;
    virtual void enableFirstAvailableSelectable() {}
    void unselectAll();
    void makeCurrent(const std::shared_ptr<IBixnunaSelectable>& selectable);

    std::shared_ptr<runtime::DisplayObjectContainer> skin;
    std::vector<std::shared_ptr<IBixnunaSelectable>> selectables_;

private:
    std::shared_ptr<IBixnunaSelectable> currentSelectable_;
};

}  // namespace app
