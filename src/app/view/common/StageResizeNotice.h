#pragma once

#include <memory>

#include "cranix/manager/IDestroyable.h"
#include "runtime/core/Signal.h"

namespace runtime {
class DisplayObject;
class Event;
}  // namespace runtime

namespace app {

// Sends the stage's "resize" notification for a screen's skin, so that the
// application scales and centres its base container again: at once when the
// skin is on the stage, else the first time it arrives there. A view
// registers it, so a skin that has not arrived when the view is destroyed
// stops waiting and sends nothing.
class StageResizeNotice : public cranix::IDestroyable {
public:
    // A null skin sends nothing.
    explicit StageResizeNotice(const std::shared_ptr<runtime::DisplayObject>& skin);
    ~StageResizeNotice() override;
    StageResizeNotice(const StageResizeNotice&) = delete;
    StageResizeNotice& operator=(const StageResizeNotice&) = delete;

    // Stops waiting for the skin's arrival.
    void destroy() override;
    // The skin has not arrived yet and the notice still waits for it.
    bool isWaiting() const { return !skin_.expired(); }

private:
    void onAddedToStage(runtime::Event& event);
    void stopWaiting();
    static void sendFrom(const runtime::DisplayObject& skin);

    std::weak_ptr<runtime::DisplayObject> skin_;
    runtime::ListenerKey arrival_;
};

}  // namespace app
