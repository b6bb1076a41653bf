/*
 * Keeps an ordered list of owning child pointers, with the raw parent_ of the children set to
 * match, and runs moves, stage events, bounds and hit tests over it. Adding takes the child from
 * its old parent first; removal goes through detach(), which sends its events while the child is
 * still attached. Listeners run in the middle of both and may change the tree, so indices and
 * parents are looked up again after a dispatch. Separately, noteChildChanged() fills a bounded log
 * of changed children that childrenChangedSince() reads.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "runtime/display/Stage.h"

namespace runtime {

namespace {
void collect(DisplayObject& node, std::vector<DisplayObject*>& out) {
    out.push_back(&node);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node))
        for (const auto& child : container->children()) collect(*child, out);
}

// Sends a stage event to `root` and its descendants, top down, over the tree
// as it was when it started; a node no longer on a stage by its turn is
// skipped.
void dispatchStageEvent(DisplayObject& root, const char* type) {
    std::vector<DisplayObject*> nodes;
    collect(root, nodes);
    std::vector<std::shared_ptr<const void>> alive;
    // The collected pointers are raw, and a listener may drop the last reference to a node whose
    // turn is still to come. All are therefore held before the first dispatch.
    for (DisplayObject* node : nodes) alive.push_back(node->keepAlive());
    for (DisplayObject* node : nodes) {
        if (!node->stage()) continue;
        Event event(type);
        node->dispatchEvent(event);
    }
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children held elsewhere live on, so their raw parent pointers are cleared. No removal events
    // are sent here.
    for (auto& child : children_) child->parent_ = nullptr;
}

DisplayObjectContainer::ChildPtr DisplayObjectContainer::addChild(ChildPtr child) {
    if (child && child->parent_ == this) {
        setChildIndex(child.get(), numChildren() - 1);
        return child;
    }
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectContainer::ChildPtr DisplayObjectContainer::addChildAt(ChildPtr child, int index) {
    if (!child) throw std::invalid_argument("Parameter child must be non-null.");
    auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
    if (child.get() == this || (asContainer && asContainer->contains(this)))
        throw std::invalid_argument("An object cannot be added as a child of itself or one of its descendants.");
    if (child->parent_ == this) {
        // The child already counts among the children, so the last valid place is one lower than
        // for a new one: with 3 children, index 3 becomes 2. A negative index still throws.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child;
    }
    // Checked before the child leaves its old parent, so a bad index changes nothing.
    requireIndex(index, numChildren());
    auto self = keepAlive();
    if (child->parent_) child->parent_->removeChild(child.get());
    // This is also reached when the child's removal events are already running: detach() then
    // returns at once and leaves the child where it was.
    if (auto* old = child->parent_) {  // a removal listener put it back: take it out quietly
        old->children_.erase(old->children_.begin() + old->indexOf(child.get()));
        child->parent_ = nullptr;
        old->markChanged();
    }
    // Removal listeners may have shortened this list since the check: index 3 of 3 children
    // becomes 2 if one has gone.
    index = std::min(index, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // Marks the container rather than the child, whose walk would stop at once if it was already
    // marked and leave its new ancestors unmarked.
    markChanged();
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    if (child->parent_ == this && stage()) dispatchStageEvent(*child, Event::ADDED_TO_STAGE);
    return child;
}

DisplayObjectContainer::ChildPtr DisplayObjectContainer::removeChild(const ChildPtr& child) {
    return removeChild(child.get());
}

DisplayObjectContainer::ChildPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int index = indexOf(child);
    if (index < 0) throw std::invalid_argument("The supplied DisplayObject must be a child of the caller.");
    return removeChildAt(index);
}

DisplayObjectContainer::ChildPtr DisplayObjectContainer::removeChildAt(int index) {
    requireIndex(index, numChildren() - 1);
    auto self = keepAlive();
    ChildPtr child = children_[index];
    detach(child.get());
    return child;
}

// A removal asked for while the child's removal events run joins the one in
// progress.
void DisplayObjectContainer::detach(DisplayObject* child) {
    if (child->leaving_) return;
    child->leaving_ = true;
    // Clears the flag on every way out, including an exception from a listener. It writes to the
    // child last, so the caller must hold a reference, as removeChildAt() does.
    struct Reset {
        DisplayObject* child;
        ~Reset() { child->leaving_ = false; }
    } reset{child};
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->parent_ == this && stage()) dispatchStageEvent(*child, Event::REMOVED_FROM_STAGE);
    int index = indexOf(child);  // a listener may have moved it already
    if (index < 0) return;
    auto keep = children_[index];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    markChanged();
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    auto self = keepAlive();
    beginIndex = std::max(beginIndex, 0);
    // Goes from the top down so that a removal does not shift the indices still to come: (1, 3)
    // removes 3, 2, 1. The size is tested again because listeners may remove children too.
    for (int i = std::min(endIndex, numChildren() - 1); i >= beginIndex; --i)
        if (i < numChildren()) removeChildAt(i);
}

const DisplayObjectContainer::ChildPtr& DisplayObjectContainer::getChildAt(int index) const {
    requireIndex(index, numChildren() - 1);
    // The reference points into the list, so it does not survive a change to the children.
    return children_[index];
}

DisplayObjectContainer::ChildPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name() == name) return child;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    int index = indexOf(child);
    if (index < 0) throw std::invalid_argument("The supplied DisplayObject must be a child of the caller.");
    return index;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    int from = getChildIndex(child);
    requireIndex(index, numChildren() - 1);
    if (from == index) return;
    // The index is the place after the move, which is why the erase comes first: moving A in [A,
    // B, C] to 2 gives [B, C, A].
    auto moved = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, moved);
    markChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    requireIndex(a, numChildren() - 1);
    requireIndex(b, numChildren() - 1);
    if (a == b) return;
    std::swap(children_[a], children_[b]);
    markChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* node = object; node; node = node->parent_)
        if (node == this) return true;
    return false;
}

void DisplayObjectContainer::noteChildChanged(uint64_t stamp, const DisplayObject* child) const {
    // At 64 entries the oldest 32 go, and the stamp of the last one dropped is remembered as the
    // limit of what the log can answer. Entries own nothing, so one may outlast its child.
    if (childChanges_.size() == kChildChangesKept) {
        const auto half = childChanges_.begin() + kChildChangesKept / 2;
        childChangesLetGo_ = (half - 1)->stamp;
        childChanges_.erase(childChanges_.begin(), half);
    }
    childChanges_.push_back({stamp, child});
}

std::optional<std::span<const DisplayObjectContainer::ChildChange>> DisplayObjectContainer::childrenChangedSince(
    uint64_t since) const {
    // With changes dropped up to stamp 40, a query since 39 may miss some and gets no list, while
    // one since 40 is still complete. The span returned points into the log and is only good until
    // the next change is noted.
    if (since < childChangesLetGo_) return std::nullopt;
    auto first = std::upper_bound(childChanges_.begin(), childChanges_.end(), since,
                                  [](uint64_t stamp, const ChildChange& change) { return stamp < change.stamp; });
    return std::span<const ChildChange>(first, childChanges_.end());
}

int DisplayObjectContainer::indexOf(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::requireIndex(int index, int last) const {
    if (index < 0 || index > last)
        throw std::out_of_range("The supplied index " + std::to_string(index) + " is out of bounds.");
}

Rectangle DisplayObjectContainer::subtreeBounds(const Matrix& toTarget, bool includeStrokes) const {
    Rectangle bounds = DisplayObject::subtreeBounds(toTarget, includeStrokes);
    // Masks are left out because they are not drawn. Invisible children do count here, unlike in
    // hitTestSubtree().
    for (const auto& child : children_)
        if (!child->maskOwner_)
            bounds = bounds.united(child->maskedBounds(child->matrix().concat(toTarget), includeStrokes));
    return bounds;
}

bool DisplayObjectContainer::hitTestSubtree(const Point& global) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const auto& child = *it;
        if (child->visible_ && !child->maskOwner_ && child->maskedHit(global)) return true;
    }
    // Own content lies beneath the children, so it is tried last.
    return DisplayObject::hitTestSubtree(global);
}

}  // namespace runtime
