#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IInteractable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/core/Scheduler.h"
#include "runtime/core/Signal.h"

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class Event;
namespace particles {
class BitmapRenderer;
}
}  // namespace runtime
namespace cranix {
class Config;
class IAssetProvider;
}  // namespace cranix

namespace app {

class DeviceDropTarget;
class MakingGameClickStickManager;
class SandwichStackManager;
class SauceDraggable;
class SelectableClipButton;
class ShelfItemSelectionEmitter;
class ShelfItemSpawnerManager;
class SploogeParticlesManager;
class TeatimeDraggable;
class TeatimeDraggableObjectSpawner;
class TeatimeTableGameModel;

// The rules of the making scene. A bottom bread lies on the plate 10 ms
// after the build; players drag ingredients from the shelf onto the
// sandwich one at a time, each landing on the next slot of the stack;
// a sauce pours first and its layer is laid at the pour's midpoint. Done,
// or a thirteenth filling (the stack's full report, 1000 ms later), closes
// the sandwich with one top bread; 1000 ms after it the picture, the
// filling count and the ingredients used go to the model and
// gameCompleteSignal follows.
//
// Stacking after building, bottom first: the skin's own art, the sandwich
// drop target, the shelf, the Done button, the drag layer, the pour surface
// (the skin's), the shelf burst.
class MakingGameManager : public cranix::IInteractable,
                          public cranix::IActivatable,
                          public cranix::IDestroyable,
                          public cranix::IUpdatable,
                          public std::enable_shared_from_this<MakingGameManager> {
public:
    using Interactivity = runtime::Signal<std::string>;
    using LabelSignal = runtime::Signal<std::string>;
    static constexpr const char* INTERACTION_1 = "interaction_1";
    static constexpr const char* INTERACTION_2 = "interaction_2";
    static constexpr const char* BREAD_LABEL = "ingredient_bread";
    static constexpr int HINT_DELAY_MS = 4000;
    static constexpr int BOTTOM_BREAD_DELAY_MS = 10;
    static constexpr int CLOSE_DELAY_MS = 1000;
    static constexpr int COMPLETE_DELAY_MS = 1000;
    // Done lights once the stack holds more pieces than this (the bottom bread counts).
    static constexpr int DONE_HIGHLIGHT_ABOVE = 5;
    static constexpr double TOP_BREAD_START_Y = -50;

    MakingGameManager(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                      std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<TeatimeTableGameModel> model,
                      std::shared_ptr<cranix::Config> config, std::shared_ptr<Interactivity> interactivity);
    ~MakingGameManager() override;

    // Builds the scene; separate from the constructor so listeners can hold
    // the manager. Throws when a skin part or an asset class is missing.
    void build();

    void activate() override;
    void deactivate() override {}
    void enableInteraction() override;
    void disableInteraction() override;
    bool isInteractable() const override { return interactable_; }
    void update() override {}
    void enableUpdate() override { updateEnabled_ = true; }
    void disableUpdate() override { updateEnabled_ = false; }
    bool updateEnabled() const override { return updateEnabled_; }
    void destroy() override;

    // With true the Done button shows selected; false leaves it as it is.
    void highlightDoneButton(bool on);
    // Closes the sandwich with the top bread; runs once.
    void end();

    runtime::Signal<> gameCompleteSignal;
    LabelSignal ingredientPickedUpSignal;
    LabelSignal ingredientDroppedSignal;
    LabelSignal ingredientAddedSignal;
    LabelSignal sploogeStart;
    LabelSignal sploogeComplete;

    // Read by tests and the benchmark.
    const std::shared_ptr<MakingGameClickStickManager>& dragManager() const { return dragManager_; }
    const std::shared_ptr<SandwichStackManager>& stack() const { return stack_; }
    const std::shared_ptr<ShelfItemSpawnerManager>& shelf() const { return shelf_; }
    const std::shared_ptr<SelectableClipButton>& doneButton() const { return doneButton_; }
    const std::shared_ptr<DeviceDropTarget>& sandwichTarget() const { return sandwichTarget_; }
    const std::vector<std::shared_ptr<SploogeParticlesManager>>& pours() const { return pours_; }
    const std::shared_ptr<runtime::particles::BitmapRenderer>& burstRenderer() const { return burstRenderer_; }
    const std::shared_ptr<ShelfItemSelectionEmitter>& burstEmitter() const { return burstEmitter_; }
    const std::shared_ptr<std::vector<std::string>>& ingredientsUsed() const { return ingredientsUsed_; }
    bool closing() const { return closing_; }

private:
    void onPickUp(runtime::Event& event);
    void onDrop(runtime::Event& event);
    void onDropOver(runtime::Event& event);
    void pour(SploogeParticlesManager& pourManager, const std::shared_ptr<SauceDraggable>& sauce);
    void onPourMidpoint(const std::shared_ptr<SauceDraggable>& sauce);
    void addIngredientToStack(const std::shared_ptr<TeatimeDraggable>& item, const std::string& tweenType);
    void onFull();
    void onDone();
    void complete();
    void onShelfSpawn(const std::shared_ptr<TeatimeDraggableObjectSpawner>& item);
    void placeBottomBread();
    void sendHints();
    runtime::Scheduler::EntryId later(int delayMs, void (MakingGameManager::*step)());
    void cancel(runtime::Scheduler::EntryId& id);

    std::shared_ptr<runtime::DisplayObjectContainer> skin_;
    std::shared_ptr<cranix::IAssetProvider> assets_;
    std::shared_ptr<TeatimeTableGameModel> model_;
    std::shared_ptr<cranix::Config> config_;
    std::shared_ptr<Interactivity> interactivity_;

    std::shared_ptr<MakingGameClickStickManager> dragManager_;
    std::shared_ptr<DeviceDropTarget> sandwichTarget_;
    std::shared_ptr<SelectableClipButton> doneButton_;
    std::shared_ptr<ShelfItemSpawnerManager> shelf_;
    std::shared_ptr<SandwichStackManager> stack_;
    std::vector<std::shared_ptr<SploogeParticlesManager>> pours_;
    std::shared_ptr<runtime::particles::BitmapRenderer> burstRenderer_;
    std::shared_ptr<ShelfItemSelectionEmitter> burstEmitter_;
    std::shared_ptr<runtime::DisplayObject> bottomBread_;
    std::shared_ptr<TeatimeDraggableObjectSpawner> currentShelfItem_;
    std::shared_ptr<std::vector<std::string>> ingredientsUsed_ = std::make_shared<std::vector<std::string>>();
    std::vector<std::weak_ptr<SauceDraggable>> saucesOut_;

    std::vector<runtime::Scheduler::EntryId> pending_;
    runtime::Scheduler::EntryId closeStep_ = 0;
    bool interactable_ = false;
    bool updateEnabled_ = false;
    bool closing_ = false;
    bool ended_ = false;
    bool destroyed_ = false;
};

}  // namespace app
