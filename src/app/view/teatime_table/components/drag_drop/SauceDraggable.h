#pragma once

#include <cstdint>
#include <memory>

#include "app/view/teatime_table/components/drag_drop/TeatimeDraggable.h"
#include "runtime/core/Signal.h"

namespace runtime {
class Timer;
}

namespace app {

class SauceDraggableObjectSpawner;

// A dragged sauce bottle. Let go, it pours: it stays where it is for
// SPLOOGE_TIME, shrinks away in 0.2 s and then is dropped, which sends
// sploogeCompleteSignal and grows its bottle back on the shelf. Its timer
// stops when the sauce is dropped or destroyed.
class SauceDraggable : public TeatimeDraggable {
public:
    static constexpr int STATE_DRAGGING = 0;
    static constexpr int STATE_SPLOOGING = 1;
    static constexpr int SPLOOGE_TIME = 2500;
    static constexpr double SHRINK_SECONDS = 0.2;

    SauceDraggable(runtime::ChildFactory draggedClass, int touchPointID, std::string ingredientLabel,
                   runtime::ChildFactory layerClass, std::weak_ptr<SauceDraggableObjectSpawner> shelfItem,
                   uint32_t sploogeColour, uint32_t sploogeHighlightColour);
    ~SauceDraggable() override;

    // A new layer of the sauce for the stack.
    std::shared_ptr<runtime::DisplayObject> ingredientSkin() const override;
    uint32_t sploogeColour() const { return sploogeColour_; }
    uint32_t sploogeHighlightColour() const { return sploogeHighlightColour_; }
    int state() const { return state_; }

    // Starts pouring (the target may be none); a running timer is not restarted.
    void onDropOver(const std::shared_ptr<DeviceDropTarget>& target) override;
    void onDrop() override;
    void destroy() override;

    runtime::Signal<std::shared_ptr<SauceDraggable>> sploogeCompleteSignal;

private:
    void onTimer();
    std::shared_ptr<SauceDraggable> self();

    runtime::ChildFactory layerClass_;
    std::weak_ptr<SauceDraggableObjectSpawner> shelfItem_;
    uint32_t sploogeColour_;
    uint32_t sploogeHighlightColour_;
    int state_ = STATE_DRAGGING;
    std::unique_ptr<runtime::Timer> timer_;
    bool dropped_ = false;
};

}  // namespace app
