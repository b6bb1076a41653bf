/*
 * Turns pointer, touch, key and frame calls into events on the display tree. Pointer and touch
 * calls find their target through findTarget, and pointer calls run updateHover first, so over and
 * roll events come before the down, move or up itself. Focus, hover, press and touch state is held
 * weakly and locked at use, so it keeps no removed object alive. Listeners may change the tree in
 * the middle of a call, so state is updated before events go out, and objects gathered earlier are
 * checked against stage() again before they are advanced or focused.
 */
#include "runtime/display/Stage.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/core/Guard.h"
#include "runtime/display/FrameListenerRegistry.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/FocusEvent.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/events/TouchEvent.h"

namespace runtime {

namespace {
// An owning reference where the object is held by std::shared_ptr, else a
// plain (non-owning) one.
template <class T>
std::shared_ptr<T> shared(DisplayObject* object) {
    if (!object) return nullptr;
    if (auto owned = object->weak_from_this().lock()) return std::static_pointer_cast<T>(owned);
    // This pointer has no owner: get() works, but a weak_ptr taken from it is empty and locks to
    // null.
    return std::shared_ptr<T>(std::shared_ptr<void>(), static_cast<T*>(object));
}

// Searches depth first from the last child to the first, as later children lie on top, and returns
// the first hit. The point stays in stage coordinates through the recursion and is converted only
// for each hitTestContent call.
InteractiveObject* findTarget(const DisplayObjectContainer& container, const Point& p) {
    const auto& children = container.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject* child = it->get();
        if (!child->visible() || child->maskOwner()) continue;
        // A miss on the mask rules out the child's whole subtree, so nothing below it is searched.
        if (child->mask() && !child->mask()->hitTestPoint(p.x, p.y, true)) continue;
        auto* interactive = dynamic_cast<InteractiveObject*>(child);
        if (!interactive) {
            // If the container is not mouse-enabled, the loop goes on and a lower sibling can
            // still be hit.
            if (container.mouseEnabled() && child->hitTestPoint(p.x, p.y, true))
                return const_cast<DisplayObjectContainer*>(&container);
            continue;
        }
        if (auto* inner = dynamic_cast<DisplayObjectContainer*>(interactive)) {
            if (inner->mouseChildren()) {
                // A null result falls through to the next sibling. The inner container's own
                // mouseEnabled is not tested here, so its children can be hit even when it is
                // disabled itself.
                if (auto* found = findTarget(*inner, p)) return found;
            } else if (inner->mouseEnabled() && inner->hitTestPoint(p.x, p.y, true)) {
                return inner;
            }
            continue;
        }
        if (interactive->mouseEnabled() && interactive->hitTestContent(interactive->globalToLocal(p)))
            return interactive;
    }
    // The container's own drawing lies beneath its children, so it is tested after them.
    if (container.mouseEnabled() && container.hitTestContent(container.globalToLocal(p)))
        return const_cast<DisplayObjectContainer*>(&container);
    return nullptr;
}

// The target and its containers up to, not including, the stage.
std::vector<std::shared_ptr<InteractiveObject>> rollChain(const std::shared_ptr<InteractiveObject>& target) {
    // Innermost first: for B inside A on the stage, target B gives B, A. The stage as target gives
    // an empty chain, which is why it gets no roll events.
    std::vector<std::shared_ptr<InteractiveObject>> chain;
    for (DisplayObject* node = target.get(); node && !dynamic_cast<Stage*>(node); node = node->parent())
        chain.push_back(shared<InteractiveObject>(node));
    return chain;
}

bool holds(const std::vector<std::shared_ptr<InteractiveObject>>& chain, const InteractiveObject* object) {
    return std::any_of(chain.begin(), chain.end(), [object](const auto& o) { return o.get() == object; });
}

// Lists a parent before its children. The references collected here keep owned clips alive if a
// script removes them during the walk in advanceClips.
void collectClips(DisplayObject& node, std::vector<std::shared_ptr<MovieClip>>& out) {
    if (auto* clip = dynamic_cast<MovieClip*>(&node)) out.push_back(shared<MovieClip>(clip));
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node))
        for (const auto& child : container->children()) collectClips(*child, out);
}

// A hidden object drops out with its whole subtree, while a container that is not tab-enabled
// still contributes its descendants as long as tabChildren is set.
void collectTabbable(const DisplayObjectContainer& container, std::vector<std::shared_ptr<InteractiveObject>>& out) {
    for (const auto& child : container.children()) {
        if (!child->visible()) continue;
        auto* interactive = dynamic_cast<InteractiveObject*>(child.get());
        if (!interactive) continue;
        if (interactive->tabEnabled()) out.push_back(shared<InteractiveObject>(interactive));
        auto* inner = dynamic_cast<DisplayObjectContainer*>(interactive);
        if (inner && inner->tabChildren()) collectTabbable(*inner, out);
    }
}
}  // namespace

Stage::Stage(int width, int height) : width_(width), height_(height) { setClassName("Stage"); }

void Stage::setSize(int width, int height) {
    // Only a real change marks the stage changed, but the resize event is sent even when the size
    // is the same.
    if (width != width_ || height != height_) markChanged();
    width_ = width, height_ = height;
    Event resize(Event::RESIZE);
    dispatchEvent(resize);
}

std::shared_ptr<InteractiveObject> Stage::focus() const {
    auto focused = focus_.lock();
    if (focused && focused->stage() != this) {
        // Focus is dropped lazily, when someone asks, and without a focusOut event. This write is
        // why focus_ is mutable.
        focus_.reset();
        return nullptr;
    }
    return focused;
}

void Stage::setFocus(const std::shared_ptr<InteractiveObject>& object) {
    if (object && object->stage() != this) throw std::invalid_argument("The focus must be on this stage.");
    auto old = focus();
    if (old == object) return;
    auto self = keepAlive();
    // Set before either event, so a focusOut listener that reads focus() already sees the new
    // object.
    focus_ = object;
    if (old) {
        FocusEvent out(FocusEvent::FOCUS_OUT);
        out.setRelatedObject(object);
        old->dispatchEvent(out);
    }
    // A focusOut listener may have moved the focus again or removed the object; focusIn is then
    // skipped.
    if (object && focus() == object) {
        FocusEvent in(FocusEvent::FOCUS_IN);
        in.setRelatedObject(old);
        object->dispatchEvent(in);
    }
}

void Stage::advanceClips() {
    auto self = keepAlive();
    std::vector<std::shared_ptr<MovieClip>> clips;
    collectClips(*this, clips);
    for (auto& clip : clips)
        if (clip->stage() == this) guarded("frame", [&clip] { clip->advance(); });
    clips.clear();
    // Collected again because advancing can bring new clips onto the stage, and their pending
    // scripts have to run in this same pass.
    collectClips(*this, clips);
    for (auto& clip : clips)
        if (clip->stage() == this && clip->hasPendingFrameScripts())
            guarded("frame", [&clip] { clip->runPendingFrameScripts(); });
}

void Stage::dispatchEnterFrame() {
    auto listeners = FrameListenerRegistry::snapshot();
    std::vector<EventDispatcher*> targets;
    // The targets are bare pointers, so listeners must stay in scope until the broadcast returns.
    for (const auto& listener : listeners) targets.push_back(listener.get());
    Event event(Event::ENTER_FRAME);
    EventDispatcher::broadcast(event, targets);
}

void Stage::keyDown(uint32_t keyCode, uint32_t charCode, bool shiftKey) {
    auto self = keepAlive();
    std::shared_ptr<EventDispatcher> target = focus();
    KeyboardEvent event(KeyboardEvent::KEY_DOWN, keyCode, charCode);
    event.setShiftKey(shiftKey);
    (target ? target.get() : this)->dispatchEvent(event);
    // Both follow-ups ask for the focus afresh, so they act on whatever the keyDown listeners left
    // focused, not on the target above.
    if (keyCode == KeyboardEvent::TAB) moveFocusByTab(shiftKey);
    if (keyCode == KeyboardEvent::SPACE || keyCode == KeyboardEvent::ENTER) clickFocusedButton();
}

void Stage::keyUp(uint32_t keyCode, uint32_t charCode, bool shiftKey) {
    auto self = keepAlive();
    std::shared_ptr<EventDispatcher> target = focus();
    KeyboardEvent event(KeyboardEvent::KEY_UP, keyCode, charCode);
    event.setShiftKey(shiftKey);
    (target ? target.get() : this)->dispatchEvent(event);
}

std::vector<std::shared_ptr<InteractiveObject>> Stage::tabOrder() const {
    std::vector<std::shared_ptr<InteractiveObject>> order;
    collectTabbable(*this, order);
    bool indexed = std::any_of(order.begin(), order.end(), [](const auto& o) { return o->tabIndex() >= 0; });
    if (indexed) {
        std::erase_if(order, [](const auto& o) { return o->tabIndex() < 0; });
        // The sort is stable, so equal indexes keep tree order: indexes -1, 2, 0, 2 become 0, 2,
        // 2, with the two 2s in their original order.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& l, const auto& r) { return l->tabIndex() < r->tabIndex(); });
    }
    return order;
}

void Stage::moveFocusByTab(bool backwards) {
    auto order = tabOrder();
    if (order.empty()) return;
    auto current = focus();
    auto found = std::find(order.begin(), order.end(), current);
    int size = static_cast<int>(order.size());
    int at = found == order.end() ? -1 : static_cast<int>(found - order.begin());
    // With three objects, forwards from 2 wraps to 0 and backwards from 0 wraps to 2. With no
    // current entry (at is -1), forwards starts at 0 and backwards at 2.
    int next = backwards ? (at <= 0 ? size - 1 : at - 1) : (at + 1) % size;
    FocusEvent change(FocusEvent::KEY_FOCUS_CHANGE, true, true);
    change.setKeyCode(KeyboardEvent::TAB);
    change.setShiftKey(backwards);
    change.setRelatedObject(order[next]);
    if (!(current ? static_cast<EventDispatcher*>(current.get()) : this)->dispatchEvent(change)) return;
    // A listener may have taken the object off the stage, and setFocus would throw for it.
    if (order[next]->stage() == this) setFocus(order[next]);
}

void Stage::clickFocusedButton() {
    auto focused = focus();
    auto* sprite = dynamic_cast<Sprite*>(focused.get());
    if (!sprite || !sprite->buttonMode() || !sprite->mouseEnabled()) return;
    // The event carries the last pointer position, which need not lie over the button.
    sendMouse(focused, MouseEvent::CLICK);
}

std::shared_ptr<InteractiveObject> Stage::hitTarget(double x, double y) const {
    InteractiveObject* found = findTarget(*this, {x, y});
    // Falls back to the stage, so the result is not null and callers use it unchecked.
    return shared<InteractiveObject>(found ? found : const_cast<Stage*>(this));
}

bool Stage::showsHandCursor() const {
    // The nearest button-mode sprite decides alone: if it declines the hand, an outer one that
    // wants it is not asked.
    for (DisplayObject* node = hover_.lock().get(); node; node = node->parent())
        if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->buttonMode()) return sprite->useHandCursor();
    return false;
}

void Stage::sendMouse(const Target& target, const char* type, bool bubbles, const Target& related) {
    MouseEvent event(type, bubbles);
    event.setStagePoint(pointer_.x, pointer_.y);
    // Converted at each send, so a target moved by an earlier listener gets a local point that
    // fits its new place.
    Point local = target->globalToLocal(pointer_);
    event.setLocalPoint(local.x, local.y);
    event.setButtonDown(buttonDown_);
    event.setRelatedObject(related);
    target->dispatchEvent(event);
}

// The chain left is the one entered last time, so objects that moved or left
// the tree meanwhile still get their rollOut.
void Stage::updateHover(const Target& target) {
    auto old = hover_.lock();
    if (old == target) return;
    // Both hover_ and hoverChain_ are replaced before the first event, so a listener that calls
    // back into the pointer methods compares with the new target and does not repeat these events.
    hover_ = target;
    std::vector<Target> left;
    for (const auto& weak : hoverChain_)
        if (auto object = weak.lock()) left.push_back(std::move(object));
    auto entered = rollChain(target);
    hoverChain_.assign(entered.begin(), entered.end());
    if (old) sendMouse(old, MouseEvent::MOUSE_OUT, true, target);
    // Moving from B to C, both inside A, leaves B, A and enters C, A. A is in both chains and gets
    // neither roll event; B gets rollOut and C gets rollOver.
    for (const auto& object : left)
        if (!holds(entered, object.get())) sendMouse(object, MouseEvent::ROLL_OUT, false, target);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        if (!holds(left, it->get())) sendMouse(*it, MouseEvent::ROLL_OVER, false, old);
    if (target) sendMouse(target, MouseEvent::MOUSE_OVER, true, old);
}

void Stage::refreshPointer() {
    auto self = keepAlive();
    updateHover(hitTarget(pointer_.x, pointer_.y));
}

void Stage::pointerMove(double x, double y) {
    auto self = keepAlive();
    pointer_ = {x, y};
    auto target = hitTarget(x, y);
    updateHover(target);
    sendMouse(target, MouseEvent::MOUSE_MOVE);
}

void Stage::pointerDown(double x, double y) {
    auto self = keepAlive();
    pointer_ = {x, y};
    auto target = hitTarget(x, y);
    updateHover(target);
    // Set after updateHover, so over and roll events caused by this call still report the button
    // as up, while mouseDown reports it as down.
    buttonDown_ = true;
    pressed_ = target;
    sendMouse(target, MouseEvent::MOUSE_DOWN);
}

void Stage::pointerUp(double x, double y) {
    auto self = keepAlive();
    pointer_ = {x, y};
    auto target = hitTarget(x, y);
    updateHover(target);
    buttonDown_ = false;
    // Taken and cleared before mouseUp goes out, so a press begun by a listener is not wiped
    // afterwards. The local reference also keeps the pressed object alive for the comparison
    // below.
    auto pressed = pressed_.lock();
    pressed_.reset();
    sendMouse(target, MouseEvent::MOUSE_UP);
    if (pressed == target) sendMouse(target, MouseEvent::CLICK);
}

void Stage::sendTouch(const Target& target, const char* type, int id, bool primary, const Point& at) {
    TouchEvent event(type);
    event.setTouchPointID(id);
    event.setIsPrimaryTouchPoint(primary);
    event.setStagePoint(at.x, at.y);
    Point local = target->globalToLocal(at);
    event.setLocalPoint(local.x, local.y);
    target->dispatchEvent(event);
}

void Stage::focusTouched(DisplayObject* target) {
    for (DisplayObject* node = target; node; node = node->parent()) {
        auto* object = dynamic_cast<InteractiveObject*>(node);
        if (!object || !object->focusOnTouch()) continue;
        setFocus(std::static_pointer_cast<InteractiveObject>(object->shared_from_this()));
        return;
    }
}

void Stage::touchBegin(int id, double x, double y) {
    auto self = keepAlive();
    // A begin that repeats an id restarts that touch; its stale entry would otherwise stop it from
    // being primary.
    touches_.erase(id);
    bool primary = touches_.empty();
    auto target = hitTarget(x, y);
    // Primary is fixed at the start: if 5 begins, then 7, and 5 ends, a new touch 9 is not
    // primary, because 7 is still down.
    touches_[id] = {target, primary};
    focusTouched(target.get());
    sendTouch(target, TouchEvent::TOUCH_BEGIN, id, primary, {x, y});
}

void Stage::touchMove(int id, double x, double y) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    auto self = keepAlive();
    // Copied before the dispatch, since a listener could erase the entry that found points to.
    bool primary = found->second.primary;
    sendTouch(hitTarget(x, y), TouchEvent::TOUCH_MOVE, id, primary, {x, y});
}

void Stage::touchEnd(int id, double x, double y) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    auto self = keepAlive();
    // Copied because erasing invalidates found. The entry goes before the events, so a listener
    // that starts a new touch does not count this one as down.
    TouchPoint point = found->second;
    touches_.erase(found);
    auto target = hitTarget(x, y);
    sendTouch(target, TouchEvent::TOUCH_END, id, point.primary, {x, y});
    if (point.beganOn.lock() == target) sendTouch(target, TouchEvent::TOUCH_TAP, id, point.primary, {x, y});
}

}  // namespace runtime
