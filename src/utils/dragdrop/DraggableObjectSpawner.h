#pragma once

#include <memory>
#include <string>

#include "runtime/display/Filters.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Timeline.h"
#include "utils/accessibility/IAccessible.h"
#include "utils/dragdrop/HoverFocusListener.h"

namespace utils {

class Draggable;

// A source of items for pointer drag and drop. Its skin clip is stopped at
// its first frame and takes no pointer input itself; the source shows the
// hand cursor and lights (`overStateFilters`) under the pointer and with
// keyboard focus. A spawn plays the skin from its first frame; the source
// stays visible. Tab focus is off from the start.
class DraggableObjectSpawner : public runtime::Sprite, public IAccessible {
public:
    DraggableObjectSpawner(std::shared_ptr<runtime::DisplayObject> clip, runtime::ChildFactory spawnClass);

    bool isEnabled() const { return isEnabled_; }
    virtual void setOverState(bool on);
    virtual void onSpawn();
    // A new item on a new instance of spawnClass.
    virtual std::shared_ptr<Draggable> factoryDraggable();
    virtual void enable();
    virtual void disable();
    virtual void tabEnable() { setTabEnabled(true); }
    virtual void tabDisable() { setTabEnabled(false); }
    // Stops listening to the pointer and focus; the hand cursor goes.
    virtual void destroy();

    void makeAccessible(const std::string& title, const std::string& description, int ranking) override;
    void makeSpawnChildrenAccessible(const std::string& title, const std::string& description, int ranking);

    runtime::ChildFactory spawnClass;
    runtime::FilterList overStateFilters;

protected:
    std::shared_ptr<runtime::DisplayObject> clip;

private:
    HoverFocusListener listener_;
    bool isEnabled_ = false;
    bool childrenAccessible_ = false;
    std::string childTitle_;
    std::string childDescription_;
    int childRanking_ = 0;
};

}  // namespace utils
