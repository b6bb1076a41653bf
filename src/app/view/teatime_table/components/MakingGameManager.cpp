/*
 * Runs the sandwich-making scene, from wiring up the drag layer, shelf, stack and pour to handing
 * over the finished picture. Drag events lead to addIngredientToStack, directly or by way of a
 * sauce pour, and the stack decides whether a piece fits. Both the Done button and the stack's
 * full report end in end(), which lays the top bread and schedules complete(). build() must run
 * before the other lifecycle calls, as they use the parts it creates. The flags closing_, ended_
 * and destroyed_ keep late callbacks from acting on a scene that has moved on.
 */
#include "app/view/teatime_table/components/MakingGameManager.h"

#include <stdexcept>
#include <utility>

#include "app/utils/particles/ShelfItemSelectionEmitter.h"
#include "app/view/common/dragdrop/SelectableClipButton.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggableDropEvent.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggablePickUpEvent.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDropTarget.h"
#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/SandwichStackManager.h"
#include "app/view/teatime_table/components/ShelfItemSpawnerManager.h"
#include "app/view/teatime_table/components/drag_drop/MakingGameClickStickManager.h"
#include "app/view/teatime_table/components/drag_drop/SauceDraggable.h"
#include "app/view/teatime_table/components/drag_drop/TeatimeDraggableObjectSpawner.h"
#include "app/view/teatime_table/components/splooge/SploogeParticlesManager.h"
#include "cranix/assets/IAssetProvider.h"
#include "cranix/synapta/Config.h"
#include "runtime/core/Context.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/BitmapRenderer.h"
#include "runtime/render/BitmapData.h"

namespace app {

namespace {

// Turns a missing skin part into an exception that names it, so a broken skin fails while the
// scene is built and not at some later null access.
std::shared_ptr<runtime::DisplayObject> requirePart(const runtime::DisplayObjectContainer& skin, const char* name) {
    auto part = skin.getChildByName(name);
    if (!part) throw std::runtime_error(std::string("TTMakingSceneSkin2: missing part '") + name + "'");
    return part;
}

// Bounds for the burst renderer when no config was given.
const runtime::Rectangle DEFAULT_CANVAS{0, 0, 720, 440};

}  // namespace

// Takes over the pointers and does nothing else, because build() needs shared_from_this(), which
// works once a shared_ptr owns the manager.
MakingGameManager::MakingGameManager(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                                     std::shared_ptr<cranix::IAssetProvider> assets,
                                     std::shared_ptr<TeatimeTableGameModel> model,
                                     std::shared_ptr<cranix::Config> config,
                                     std::shared_ptr<Interactivity> interactivity)
    : skin_(std::move(skin)),
      assets_(std::move(assets)),
      model_(std::move(model)),
      config_(std::move(config)),
      interactivity_(std::move(interactivity)) {}

// Covers an owner that never called destroy(); after an earlier destroy() this returns at once.
MakingGameManager::~MakingGameManager() { destroy(); }

// ---- building -----------------------------------------------------------------------

void MakingGameManager::build() {
    const auto self = shared_from_this();
    dragManager_ = DeviceDragDropManager::make<MakingGameClickStickManager>(skin_);
    dragManager_->addEventListener(DeviceDraggablePickUpEvent::PICK_UP, self, &MakingGameManager::onPickUp);
    dragManager_->addEventListener(DeviceDraggableDropEvent::DROP_OVER, self, &MakingGameManager::onDropOver);
    dragManager_->addEventListener(DeviceDraggableDropEvent::DROP, self, &MakingGameManager::onDrop);

    const auto hitArea = requirePart(*skin_, "sandwichHitArea");
    sandwichTarget_ = std::make_shared<DeviceDropTarget>(hitArea);
    sandwichTarget_->overStateFilters.clear();
    skin_->addChild(sandwichTarget_);
    dragManager_->registerObject(sandwichTarget_);

    const std::weak_ptr<MakingGameManager> weak = self;
    doneButton_ = utils::ClipButton::make<SelectableClipButton>(
        requirePart(*skin_, "buttonDone_10x0x0x0"), [weak](const utils::ClipButton::ClickParams&) {
            if (const auto manager = weak.lock()) manager->onDone();
        });
    // The highest valid index is numChildren() - 1, which puts the button in front of its present
    // siblings. Layers added to the same parent further down still land above it.
    if (auto* parent = doneButton_->parent()) parent->setChildIndex(doneButton_.get(), parent->numChildren() - 1);

    shelf_ = std::make_shared<ShelfItemSpawnerManager>(skin_, dragManager_, assets_, doneButton_);
    shelf_->onSpawnSignal.add(self, &MakingGameManager::onShelfSpawn);

    stack_ = std::make_shared<SandwichStackManager>(skin_);
    // The stack can report full twice, once for a refused filling and again when the top bread
    // takes its slot, so the handler is attached for a single call.
    stack_->sandwichFullSignal.addOnce(self, &MakingGameManager::onFull);

    // Added after the shelf and the Done button so that dragged items draw in front of them.
    skin_->addChild(dragManager_);
    // A single pour surface means one sauce can pour at a time; onDropOver handles a second sauce
    // dropped meanwhile.
    pours_.push_back(std::make_shared<SploogeParticlesManager>(skin_, assets_));

    // The bread is fetched here, so a missing asset shows up during the build, but it is laid in
    // the delayed step.
    bottomBread_ = assets_->getClass(TeatimeTableDefinitions::INGREDIENT_BREAD);
    pending_.push_back(later(BOTTOM_BREAD_DELAY_MS, &MakingGameManager::placeBottomBread));

    burstRenderer_ = std::make_shared<runtime::particles::BitmapRenderer>(config_ ? config_->applicationRect()
                                                                                  : DEFAULT_CANVAS);
    burstEmitter_ = std::make_shared<ShelfItemSelectionEmitter>();
    burstRenderer_->addEmitter(burstEmitter_);
    skin_->addChild(burstRenderer_);
}

void MakingGameManager::placeBottomBread() {
    if (!bottomBread_) return;
    const StackSlot* slot = stack_->getNextAvailableSlot();
    // The coordinates are set before the stack takes the piece; with no free slot the bread keeps
    // its own, and addIngredient refuses it.
    if (slot) {
        bottomBread_->setX(slot->location.x);
        bottomBread_->setY(slot->location.y);
    }
    dragManager_->addChild(bottomBread_);
    // The exchange empties bottomBread_ as the piece is handed over, so a second run would stop at
    // the check above. This bread goes straight to the stack and so never enters ingredientsUsed_.
    stack_->addIngredient(std::exchange(bottomBread_, nullptr), SandwichStackManager::INGREDIENT_TWEEN_TYPE_SNAP, true);
}

// ---- lifecycle ----------------------------------------------------------------------

void MakingGameManager::activate() {
    if (!destroyed_) shelf_->enableSpawners();
}

void MakingGameManager::enableInteraction() {
    // The flag is recorded even when dragging stays off, so isInteractable() can be true while the
    // sandwich is closing.
    interactable_ = true;
    // Drags stay off once the sandwich is being closed, whatever overlay comes and goes.
    if (!destroyed_ && !closing_) dragManager_->enable();
}

void MakingGameManager::disableInteraction() {
    interactable_ = false;
    if (!destroyed_) dragManager_->disable();
}

void MakingGameManager::destroy() {
    // An unbuilt manager has no drag manager and nothing to take down, so destroy() leaves it
    // unmarked.
    if (destroyed_ || !dragManager_) return;
    destroyed_ = true;
    // Listeners go first, so nothing the teardown below sets off can reach them.
    // gameCompleteSignal is cleared apart from the others because it carries no label and has a
    // different type.
    for (auto* signal : {&ingredientPickedUpSignal, &ingredientDroppedSignal, &ingredientAddedSignal, &sploogeStart,
                         &sploogeComplete})
        signal->removeAll();
    gameCompleteSignal.removeAll();
    if (burstRenderer_) {
        if (auto* parent = burstRenderer_->parent()) parent->removeChild(burstRenderer_.get());
        burstRenderer_->removeEmitter(burstEmitter_.get());
    }
    burstEmitter_->destroy();
    sandwichTarget_->disable();
    doneButton_->destroy();
    shelf_->destroy();
    // The kit only lets go of items; a sauce still out stops its own timer here.
    for (const auto& weak : saucesOut_)
        if (const auto sauce = weak.lock()) sauce->destroy();
    saucesOut_.clear();
    dragManager_->destroy();
    stack_->destroy();
    for (const auto& pourManager : pours_) pourManager->destroy();
    // The second hint in sendHints() does not check destroyed_, so cancelling it here is what
    // stops it from firing after the scene is gone.
    for (auto& id : pending_) cancel(id);
    pending_.clear();
    cancel(closeStep_);
    currentShelfItem_.reset();
}

// ---- delayed steps ------------------------------------------------------------------

runtime::Scheduler::EntryId MakingGameManager::later(int delayMs, void (MakingGameManager::*step)()) {
    const std::weak_ptr<MakingGameManager> weak = weak_from_this();
    return runtime::Context::current().scheduler().callLater(delayMs, [weak, step] {
        const auto self = weak.lock();
        if (self && !self->destroyed_) (self.get()->*step)();
    });
}

// Zero stands for no entry. The id is zeroed through the reference, so cancelling the same field
// twice is harmless.
void MakingGameManager::cancel(runtime::Scheduler::EntryId& id) {
    if (id) runtime::Context::current().scheduler().cancel(std::exchange(id, 0));
}

// Sends the first hint now and the second HINT_DELAY_MS later. Calls do not replace each other: a
// pick-up at 0 ms and a landing at 1500 ms give second hints at 4000 and 5500 ms.
void MakingGameManager::sendHints() {
    if (!interactivity_) return;
    interactivity_->dispatch(INTERACTION_1);
    // The callback captures the signal itself, so it needs nothing from the manager when it fires.
    const auto notifier = interactivity_;
    pending_.push_back(runtime::Context::current().scheduler().callLater(HINT_DELAY_MS, [notifier] {
        notifier->dispatch(INTERACTION_2);
    }));
}

// ---- picking up and dropping --------------------------------------------------------

void MakingGameManager::onPickUp(runtime::Event& event) {
    const auto& pickUp = dynamic_cast<DeviceDraggablePickUpEvent&>(event);
    // Kept as a weak pointer, so tracking a sauce for destroy() does not prolong its life.
    if (const auto sauce = std::dynamic_pointer_cast<SauceDraggable>(pickUp.draggable)) saucesOut_.push_back(sauce);
    sendHints();
    const auto* stage = skin_->stage();
    // The shelf item is taken from the stage focus, not from the event. If the focus is on
    // something else, or the skin is off the stage, the field becomes null and no pick-up or drop
    // is reported.
    currentShelfItem_ = stage ? std::dynamic_pointer_cast<TeatimeDraggableObjectSpawner>(stage->focus()) : nullptr;
    if (currentShelfItem_) ingredientPickedUpSignal.dispatch(currentShelfItem_->labelRef());
}

void MakingGameManager::onDrop(runtime::Event&) {
    if (!currentShelfItem_) return;
    // Cleared before the dispatch, so one pick-up yields at most one dropped signal.
    const auto item = std::exchange(currentShelfItem_, nullptr);
    ingredientDroppedSignal.dispatch(item->labelRef());
}

void MakingGameManager::onDropOver(runtime::Event& event) {
    const auto& drop = dynamic_cast<DeviceDraggableDropEvent&>(event);
    const auto item = std::dynamic_pointer_cast<TeatimeDraggable>(drop.draggable);
    if (!item) return;
    if (const auto sauce = std::dynamic_pointer_cast<SauceDraggable>(item)) {
        // A sauce goes to the first idle pour and reaches the stack at the pour's midpoint. If
        // none is idle, it falls through and is stacked at once like a solid ingredient.
        for (const auto& pourManager : pours_) {
            if (pourManager->active()) continue;
            pour(*pourManager, sauce);
            return;
        }
    }
    addIngredientToStack(item, SandwichStackManager::INGREDIENT_TWEEN_TYPE_MOVE);
}

void MakingGameManager::pour(SploogeParticlesManager& pourManager, const std::shared_ptr<SauceDraggable>& sauce) {
    const StackSlot* slot = stack_->getNextAvailableSlot();
    // Without a free slot the pour is aimed at the sauce's own position.
    const runtime::Point top = slot ? slot->location : runtime::Point{sauce->x(), sauce->y()};
    // The area is 200 wide and 10 high, ending at the slot's height and reaching further left than
    // right. A slot at (300, 250) gives x from 190 to 390 and y from 240 to 250.
    const runtime::Rectangle rectangle{top.x - 110, top.y - 10, 200, 10};
    // The sauce's position is in drag layer coordinates, while the pour draws in its own
    // container, so the point goes through global space.
    const runtime::Point at =
        pourManager.container()->globalToLocal(dragManager_->localToGlobal({sauce->x(), sauce->y()}));
    // Both callbacks hold the manager weakly, so a running pour does not keep it alive.
    const std::weak_ptr<MakingGameManager> weak = weak_from_this();
    pourManager.init(
        at, sauce->sploogeColour(), sauce->sploogeHighlightColour(), rectangle, sauce,
        [weak](std::shared_ptr<SauceDraggable> poured) {
            if (const auto self = weak.lock(); self && !self->destroyed_) self->onPourMidpoint(poured);
        },
        [weak](std::shared_ptr<SauceDraggable> poured) {
            if (const auto self = weak.lock(); self && !self->destroyed_ && poured)
                self->sploogeComplete.dispatch(poured->ingredientLabel());
        });
    sploogeStart.dispatch(sauce->ingredientLabel());
}

// A pour that spans a pause still lays its sauce; only closing the sandwich stops it.
void MakingGameManager::onPourMidpoint(const std::shared_ptr<SauceDraggable>& sauce) {
    // The grow tween starts the layer at zero scale, which lets the sauce spread out while it is
    // still pouring.
    if (!closing_ && sauce) addIngredientToStack(sauce, SandwichStackManager::INGREDIENT_TWEEN_TYPE_GROW);
}

void MakingGameManager::addIngredientToStack(const std::shared_ptr<TeatimeDraggable>& item,
                                             const std::string& tweenType) {
    // The stack is locked while a piece is on its way to its slot. A drop in that time is ignored
    // before anything changes, so the item is not disabled and no hint is sent.
    if (stack_->locked) return;
    sendHints();
    item->disable();
    const auto piece = item->ingredientSkin();
    if (!piece) return;
    // What gets stacked is the item's ingredient skin, not the draggable, so it must start where
    // the item was let go for the tween to look continuous.
    piece->setX(item->x());
    piece->setY(item->y());
    dragManager_->addChild(piece);
    // A filling the full stack refuses is not counted, so the list matches the sandwich.
    if (stack_->addIngredient(piece, tweenType, false, item->ingredientLabel()))
        ingredientsUsed_->push_back(item->ingredientLabel());
    // The bottom bread counts, so the fifth accepted filling makes six pieces and lights the
    // button.
    if (stack_->numIngredientsAdded() > DONE_HIGHLIGHT_ABOVE) highlightDoneButton(true);
    // This goes out for a refused filling too, so ingredientsUsed_, not the number of signals,
    // tells what is in the sandwich.
    ingredientAddedSignal.dispatch(item->ingredientLabel());
    currentShelfItem_.reset();
}

// ---- closing the sandwich -----------------------------------------------------------

void MakingGameManager::onFull() {
    // If Done was pressed first, the closing is already under way and must not be scheduled again.
    if (closing_) return;
    closing_ = true;
    dragManager_->disable();
    // Kept apart from pending_ so that end() can cancel just this step when Done is pressed during
    // the wait.
    closeStep_ = later(CLOSE_DELAY_MS, &MakingGameManager::end);
}

void MakingGameManager::onDone() {
    if (destroyed_) return;
    closing_ = true;
    dragManager_->disable();
    // Switched off before end() so that no further click arrives while the top bread falls.
    doneButton_->disableInteraction();
    end();
}

void MakingGameManager::end() {
    // Done and the delayed close can both arrive here; ended_ lets the first one through, so there
    // is a single top bread.
    if (ended_ || destroyed_) return;
    ended_ = true;
    closing_ = true;
    cancel(closeStep_);
    const auto bread = assets_->getClass(TeatimeTableDefinitions::INGREDIENT_BREAD);
    const StackSlot* slot = stack_->getNextAvailableSlot();
    if (!slot || !bread) return;
    bread->setX(slot->location.x);
    bread->setY(TOP_BREAD_START_Y);
    skin_->addChild(bread);
    // The END_BREAD label gets the bread past the stack's full check, which turns away fillings
    // once two slots are left. Going straight to the stack also passes by the lock that a full
    // stack keeps set.
    stack_->addIngredient(bread, SandwichStackManager::INGREDIENT_TWEEN_TYPE_MOVE, false,
                          SandwichStackManager::END_BREAD);
    ingredientAddedSignal.dispatch(BREAD_LABEL);
    // The wait lets the bread land first, since the picture is drawn from the surface that pieces
    // join on landing.
    pending_.push_back(later(COMPLETE_DELAY_MS, &MakingGameManager::complete));
}

void MakingGameManager::complete() {
    // Saved before the signal so that listeners find the model up to date. The slot count includes
    // both breads while the list holds fillings, so three fillings give 5 slots and 3 labels.
    if (model_) model_->saveSandwichData(stack_->sandwichBitmapData(), stack_->numOccupiedSlots(), ingredientsUsed_);
    gameCompleteSignal.dispatch();
}

void MakingGameManager::highlightDoneButton(bool on) {
    if (on && !destroyed_) shelf_->highlightDone();
}

// ---- the shelf burst ----------------------------------------------------------------

void MakingGameManager::onShelfSpawn(const std::shared_ptr<TeatimeDraggableObjectSpawner>& item) {
    const auto& clip = item->skin();
    if (!clip || !burstRenderer_) return;
    // The clip and the renderer sit in different containers, so the clip's origin is converted
    // through global space. It is then raised by half the clip's height: an origin at (200, 300)
    // with height 80 starts the burst at (200, 260).
    runtime::Point at = burstRenderer_->globalToLocal(clip->localToGlobal({0, 0}));
    at.y -= clip->height() / 2;
    const auto refs = TeatimeTableDefinitions::particleRefsByShelfItem();
    const auto found = refs.find(item->labelRef());
    // A label without an entry leaves the emitter with the skins of the burst before it.
    if (found != refs.end()) {
        std::vector<runtime::ChildFactory> classes;
        // Each factory captures the asset provider and the name by value, because it is called
        // after this loop's variables are gone.
        for (const auto& name : {found->second.first, found->second.second})
            classes.push_back([assets = assets_, name] { return assets->getClass(name); });
        burstEmitter_->setParticleSkins(classes);
    }
    burstEmitter_->setX(at.x);
    burstEmitter_->setY(at.y);
    burstEmitter_->start();
}

}  // namespace app
