#pragma once

#include <memory>
#include <string>

#include "runtime/display/Filters.h"
#include "runtime/display/Sprite.h"
#include "utils/dragdrop/OverStateGlow.h"
#include "utils/accessibility/IAccessible.h"

namespace utils {

class Draggable;

// A place for pointer drag and drop. It holds its skin clip and lights with
// `overStateFilters` when told to. Once made accessible, its accessibility
// name and description are its occupant's while an accessible item occupies
// it, and its own defaults otherwise.
class DropTarget : public runtime::Sprite, public IAccessible {
public:
    static inline const std::string DEFAULT_TITLE = "Drop Target";
    static inline const std::string DEFAULT_DESCRIPTION = "Drop a Draggable onto the target";

    explicit DropTarget(std::shared_ptr<runtime::DisplayObject> clip);

    std::shared_ptr<Draggable> occupant() const { return occupant_.lock(); }
    virtual void setOccupant(const std::shared_ptr<Draggable>& occupant);
    bool enabled() const { return enabled_; }
    bool isOverState() const { return isOverState_; }

    // Registers the texts and makes them the defaults.
    void makeAccessible(const std::string& title, const std::string& description, int ranking) override;
    // Back to the default texts, when the target is accessible.
    void resetAccessibilityProperties();
    virtual void enable() { enabled_ = true; }
    virtual void disable();
    virtual void tabEnable() { setTabEnabled(true); }
    virtual void tabDisable() { setTabEnabled(false); }
    virtual void setOverState(bool on);

    // Shown while lit: by default a red outer glow.
    runtime::FilterList overStateFilters{utils::OverStateGlow::target()};

protected:
    std::shared_ptr<runtime::DisplayObject> clip;

private:
    bool isAccessible() const;

    std::weak_ptr<Draggable> occupant_;
    std::string title_ = DEFAULT_TITLE;
    std::string description_ = DEFAULT_DESCRIPTION;
    bool enabled_ = true;
    bool isOverState_ = false;
};

}  // namespace utils
