#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/display/InteractiveObject.h"

namespace runtime {

// An interactive object with ordered children (index 0 at the bottom).
//
// Adding a child that has a parent moves it. Each change sends "added"
// (bubbling) to the child after it arrives and "removed" (bubbling) before it
// leaves; when the container is on the stage, "addedToStage" and
// "removedFromStage" (not bubbling) reach the child and every descendant.
// Invalid indices raise std::out_of_range; adding an object to itself or to
// a descendant of its own, or removing a non-child, raises
// std::invalid_argument.
class DisplayObjectContainer : public InteractiveObject {
public:
    using ChildPtr = std::shared_ptr<DisplayObject>;

    DisplayObjectContainer() { setClassName("DisplayObjectContainer"); }
    ~DisplayObjectContainer() override;

    ChildPtr addChild(ChildPtr child);
    ChildPtr addChildAt(ChildPtr child, int index);
    ChildPtr removeChild(const ChildPtr& child);
    ChildPtr removeChild(DisplayObject* child);
    ChildPtr removeChildAt(int index);
    // Removes the children in [beginIndex, endIndex] (inclusive, clamped).
    void removeChildren(int beginIndex = 0, int endIndex = INT_MAX);

    int numChildren() const { return static_cast<int>(children_.size()); }
    const ChildPtr& getChildAt(int index) const;
    // The first direct child with that instance name, or null.
    ChildPtr getChildByName(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for this object and anything beneath it.
    bool contains(const DisplayObject* object) const;
    // The children bottom to top, for walks that change nothing (rendering).
    const std::vector<ChildPtr>& children() const { return children_; }

    // Whether the children are pointer targets; with false the container is
    // the target for hits on any of its descendants.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool v) { tabChildren_ = v; }

    // The children marked changed after `since` (see
    // DisplayObject::changedSince), oldest first, possibly more than once;
    // none when more changed than are kept. Children the container lost
    // since then may be among them: a container that lost children is
    // itself changed.
    struct ChildChange {
        uint64_t stamp;
        const DisplayObject* child;
    };
    std::optional<std::span<const ChildChange>> childrenChangedSince(uint64_t since) const;

    Rectangle subtreeBounds(const Matrix& toTarget, bool includeStrokes) const override;
    bool hitTestSubtree(const Point& global) const override;

private:
    friend class DisplayObject;
    static constexpr size_t kChildChangesKept = 64;

    void noteChildChanged(uint64_t stamp, const DisplayObject* child) const;
    int indexOf(const DisplayObject* child) const;
    void requireIndex(int index, int size) const;
    void detach(DisplayObject* child);

    std::vector<ChildPtr> children_;
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
    mutable std::vector<ChildChange> childChanges_;
    mutable uint64_t childChangesLetGo_ = 0;  // changes up to this stamp are no longer listed
};

}  // namespace runtime
