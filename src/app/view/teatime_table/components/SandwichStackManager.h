#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/view/teatime_table/components/StackSlot.h"
#include "runtime/core/Signal.h"

namespace runtime {
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class Timer;
}  // namespace runtime

namespace app {

// The sandwich: 15 slots marked in the artwork ("slotMarker1" up, inside
// "foodStackSurface"). Each piece tweens onto the next free slot, landing
// slotSpacing points above it, then drops into the surface on the slot and
// the stack wobbles. At most 12 fillings: the piece that would take the
// 14th slot is refused unless it is the top bread ("end_bread"); a refusal
// and the 14th slot's taking both report full. Two pieces of one ingredient
// in a row alternate plain and mirrored.
//
// A landing restarts the wobble from the new stack (the earlier one stops):
// every piece springs back onto its own slot, so landings in quick
// succession never leave pieces off their slots.
class SandwichStackManager : public std::enable_shared_from_this<SandwichStackManager> {
public:
    static constexpr const char* INGREDIENT_TWEEN_TYPE_SNAP = "snap";
    static constexpr const char* INGREDIENT_TWEEN_TYPE_GROW = "grow";
    static constexpr const char* INGREDIENT_TWEEN_TYPE_MOVE = "move";
    static constexpr const char* END_BREAD = "end_bread";
    static constexpr int numSlotsTotal = 16;
    static constexpr double slotSpacing = 22;
    static constexpr double LANDING_SECONDS = 0.15;
    static constexpr int WOBBLE_TICK_MS = 25;
    static constexpr double WOBBLE_SECONDS = 1;

    // Throws when "plateMarker", "foodStackSurface" or a slot marker is missing.
    explicit SandwichStackManager(const std::shared_ptr<runtime::DisplayObjectContainer>& skin);
    ~SandwichStackManager();

    // Returns whether the piece was accepted.
    bool addIngredient(const std::shared_ptr<runtime::DisplayObject>& piece, const std::string& tweenType,
                       bool snapped = false, const std::string& label = {});
    // The first slot from the bottom without an occupant, or null.
    const StackSlot* getNextAvailableSlot() const;
    int numOccupiedSlots() const;
    int numIngredientsAdded() const { return static_cast<int>(labels_.size()); }
    // A new picture of the stack surface, from its origin, on every call.
    std::shared_ptr<runtime::BitmapData> sandwichBitmapData() const;
    void destroy();

    const std::vector<StackSlot>& slots() const { return slots_; }
    const std::shared_ptr<runtime::DisplayObjectContainer>& surface() const { return surface_; }

    bool locked = false;
    runtime::Signal<> sandwichFullSignal;

private:
    void reportFull();
    void land(size_t slotIndex, const std::shared_ptr<runtime::DisplayObject>& piece);
    void startWobble();
    void wobbleTick();
    void stopWobble();

    std::shared_ptr<runtime::DisplayObjectContainer> surface_;
    std::vector<StackSlot> slots_;
    std::vector<std::string> labels_;
    std::vector<size_t> wobbleList_;
    std::unique_ptr<runtime::Timer> wobbleTimer_;
    bool destroyed_ = false;
};

}  // namespace app
