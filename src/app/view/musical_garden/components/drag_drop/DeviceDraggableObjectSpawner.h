#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Signal.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"
#include "utils/accessibility/IAccessible.h"

namespace app {

class DeviceDraggable;

// A source of items: a touch on its visible skin makes a new item of
// `spawnClass` for that touch point. The skin is stopped at its first frame
// and takes touches as a whole (its children take none); by default a
// spawn hides the skin, so the source gives one item until its owner shows
// the skin again. Tab focus is off from the start.
class DeviceDraggableObjectSpawner : public runtime::Sprite, public utils::IAccessible {
public:
    DeviceDraggableObjectSpawner(std::shared_ptr<runtime::DisplayObject> clip, runtime::ChildFactory spawnClass);

    bool isEnabled() const { return isEnabled_; }
    // A new item on a new instance of spawnClass for the touch point.
    virtual std::shared_ptr<DeviceDraggable> factoryDraggable(int touchPointID);
    // Hides the skin and sends onSpawnSignal.
    virtual void onSpawn();
    virtual void enable();
    virtual void disable();
    virtual void tabEnable() { setTabEnabled(true); }
    virtual void tabDisable() { setTabEnabled(false); }
    virtual void setOverState(bool on);
    virtual void destroy();

    void makeAccessible(const std::string& title, const std::string& description, int ranking) override;
    // The accessibility data the items it makes get.
    void makeSpawnChildrenAccessible(const std::string& title, const std::string& description, int ranking);

    runtime::ChildFactory spawnClass;
    runtime::Signal<> onSpawnSignal;
    runtime::FilterList overStateFilters;

protected:
    // Gives an item the stored accessibility data, when there is any.
    void applyChildAccessibility(DeviceDraggable& item) const;

    std::shared_ptr<runtime::DisplayObject> clip;
    bool childrenAccessible = false;
    std::string childAccessTitle;
    std::string childAccessDescription;
    int childAccessRanking = 0;

private:
    bool isEnabled_ = false;
};

}  // namespace app
