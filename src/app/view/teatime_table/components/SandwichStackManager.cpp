/*
 * Keeps the sandwich as a fixed row of slots whose positions come from marker art in the skin.
 * addIngredient claims the first free slot and starts a tween, land() moves the piece onto the
 * surface when the tween ends, and each landing sets off a wobble from the top down. The locked
 * flag is set during a flight and when the stack is full; addIngredient does not check it, so
 * callers have to. sandwichBitmapData draws the surface and therefore shows landed pieces, not
 * those in flight.
 */
#include "app/view/teatime_table/components/SandwichStackManager.h"

#include <cmath>
#include <stdexcept>

#include "runtime/core/Timer.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/render/BitmapData.h"
#include "runtime/tween/Tweener.h"

namespace app {

namespace {

std::shared_ptr<runtime::DisplayObject> requireChild(const runtime::DisplayObjectContainer& parent,
                                                     const std::string& name) {
    auto child = parent.getChildByName(name);
    if (!child) throw std::runtime_error("TTMakingSceneSkin2: missing part '" + name + "'");
    return child;
}

// Rounds to a whole number, a half going up.
double roundUp(double value) { return std::floor(value + 0.5); }

}  // namespace

SandwichStackManager::SandwichStackManager(const std::shared_ptr<runtime::DisplayObjectContainer>& skin) {
    requireChild(*skin, "plateMarker")->setVisible(false);
    surface_ = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(requireChild(*skin, "foodStackSurface"));
    if (!surface_) throw std::runtime_error("TTMakingSceneSkin2: 'foodStackSurface' is no container");
    // Markers are numbered from 1, so slot index 0 belongs to slotMarker1 and there are
    // numSlotsTotal - 1 slots. The vector never changes size afterwards, which keeps pointers from
    // getNextAvailableSlot valid.
    for (int n = 1; n < numSlotsTotal; ++n) {
        const auto marker = requireChild(*surface_, "slotMarker" + std::to_string(n));
        slots_.push_back({{marker->x(), marker->y()}, nullptr});
    }
}

// The timer callbacks hold a bare this, so they must be detached before the object goes.
SandwichStackManager::~SandwichStackManager() { stopWobble(); }

const StackSlot* SandwichStackManager::getNextAvailableSlot() const {
    for (const auto& slot : slots_)
        if (!slot.occupant) return &slot;
    return nullptr;
}

int SandwichStackManager::numOccupiedSlots() const {
    int count = 0;
    for (const auto& slot : slots_) count += slot.occupant ? 1 : 0;
    return count;
}

void SandwichStackManager::reportFull() {
    // Locked before the dispatch so that listeners already see a closed stack.
    locked = true;
    sandwichFullSignal.dispatch();
}

bool SandwichStackManager::addIngredient(const std::shared_ptr<runtime::DisplayObject>& piece,
                                         const std::string& tweenType, bool snapped, const std::string& label) {
    if (destroyed_ || !piece) return false;
    const StackSlot* next = getNextAvailableSlot();
    const int freeSlots = static_cast<int>(slots_.size()) - numOccupiedSlots();
    // The last two slots are closed to fillings, which leaves room for the top bread. With ten
    // slots, the ninth ordinary piece is removed from its parent and reported as full, while
    // END_BREAD takes index 8.
    if (next && freeSlots == 2 && label != END_BREAD) {
        if (auto* parent = piece->parent()) parent->removeChild(piece.get());
        reportFull();
        return false;
    }
    if (!next) return false;
    const size_t index = static_cast<size_t>(next - slots_.data());
    locked = true;

    double aimScaleX = 1;
    // Mirrors a piece that repeats the one below, so equal neighbours do not look identical. Three
    // of the same at scale 1 end up at 1, -1 and 1, because the third already differs from the
    // mirrored second.
    if (index > 0 && !labels_.empty() && label == labels_.back() && slots_[index - 1].occupant &&
        slots_[index - 1].occupant->scaleX() == piece->scaleX()) {
        piece->setScaleX(-piece->scaleX());
        aimScaleX = -1;
    }
    labels_.push_back(label);
    // Set after the mirroring check, which compares the piece's real scale; aimScaleX still makes
    // a repeated sauce grow mirrored.
    if (tweenType == INGREDIENT_TWEEN_TYPE_GROW) {
        piece->setScaleX(0);
        piece->setScaleY(0);
    }
    const runtime::Point at = slots_[index].location;
    const std::weak_ptr<SandwichStackManager> weak = weak_from_this();
    const std::weak_ptr<runtime::DisplayObject> weakPiece = piece;
    // The flight ends one slotSpacing above the slot, and land() then drops the piece to its exact
    // place. A snapped piece takes zero seconds.
    runtime::Tweener::current().to(piece, snapped ? 0.0 : LANDING_SECONDS,
                                   {{runtime::tweenScaleX, aimScaleX},
                                    {runtime::tweenScaleY, 1.0},
                                    {runtime::tweenX, at.x},
                                    {runtime::tweenY, at.y - slotSpacing}},
                                   {.ease = runtime::Easing::sineOut, .onComplete = [weak, weakPiece, index] {
                                        const auto self = weak.lock();
                                        const auto landed = weakPiece.lock();
                                        if (self && landed) self->land(index, landed);
                                    }});
    // The slot counts as taken from take-off, so the next search skips it while the piece is still
    // in the air.
    slots_[index].occupant = piece;
    // Fillings are refused before they get this far, so this index is reached by the top bread and
    // the last slot stays empty.
    if (index == slots_.size() - 2) reportFull();
    return true;
}

void SandwichStackManager::land(size_t slotIndex, const std::shared_ptr<runtime::DisplayObject>& piece) {
    if (destroyed_) return;
    surface_->addChild(piece);
    piece->setX(slots_[slotIndex].location.x);
    piece->setY(slots_[slotIndex].location.y);
    locked = false;
    startWobble();
}

void SandwichStackManager::startWobble() {
    // A landing during a wobble starts it afresh; without this the old entries would stay in the
    // list and be wobbled twice.
    stopWobble();
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].occupant) wobbleList_.push_back(i);
    wobbleTimer_ = std::make_unique<runtime::Timer>(WOBBLE_TICK_MS, static_cast<int>(wobbleList_.size()));
    wobbleTimer_->tick.add([this] { wobbleTick(); });
    wobbleTimer_->complete.add([this] { wobbleList_.clear(); });
    wobbleTimer_->start();
}

void SandwichStackManager::wobbleTick() {
    // The last entry is the bottom piece, which stays still. Returning here also keeps the divisor
    // below at 1 or more.
    if (wobbleList_.size() <= 1) return;
    const size_t index = wobbleList_.back();
    wobbleList_.pop_back();
    const auto& piece = slots_[index].occupant;
    // A piece still in flight is passed over, as its own tween is moving it.
    if (!piece || piece->parent() != surface_.get()) return;
    const double left = static_cast<double>(wobbleList_.size());
    // Higher pieces are pushed further, always by less than 7. With four pieces the offsets from
    // the top are 5, 4 and 1, and each then springs back to its slot.
    const double offset = 1 + 6 * (1 - 1 / left);
    const double restY = slots_[index].location.y;
    piece->setY(roundUp(restY + offset));
    runtime::Tweener::current().to(piece, WOBBLE_SECONDS, {{runtime::tweenY, restY}},
                                   {.ease = runtime::Easing::elasticOut});
}

void SandwichStackManager::stopWobble() {
    if (wobbleTimer_) {
        wobbleTimer_->stop();
        wobbleTimer_->tick.removeAll();
        wobbleTimer_->complete.removeAll();
    }
    wobbleList_.clear();
}

std::shared_ptr<runtime::BitmapData> SandwichStackManager::sandwichBitmapData() const {
    // Rounded up so a partial pixel at the edge is kept, 120.3 becoming 121, and at least 1 so an
    // empty surface still gives a valid bitmap.
    const int width = std::max(1, static_cast<int>(std::ceil(surface_->width())));
    const int height = std::max(1, static_cast<int>(std::ceil(surface_->height())));
    auto picture = std::make_shared<runtime::BitmapData>(width, height, true, 0x00000000);
    picture->draw(*surface_);
    return picture;
}

void SandwichStackManager::destroy() {
    if (destroyed_) return;
    // Set first, so a landing callback that still arrives returns without touching the surface.
    destroyed_ = true;
    runtime::Tweener::current().killAllTweens();
    stopWobble();
    sandwichFullSignal.removeAll();
}

}  // namespace app
