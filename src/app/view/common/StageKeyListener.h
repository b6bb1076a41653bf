#pragma once

#include <functional>
#include <memory>

#include "cranix/manager/IDestroyable.h"
#include "runtime/events/EventDispatcher.h"

namespace runtime {
class DisplayObject;
class Event;
class KeyboardEvent;
}  // namespace runtime

namespace app {

// Hears key presses on the stage of a screen's skin for a view: from
// listen() on, at once when the skin is on the stage, else from its first
// arrival there, until stop() or destroy(). A view registers it, so the
// stage never keeps a listener of a view that has gone.
class StageKeyListener : public cranix::IDestroyable {
public:
    using Handler = std::function<void(runtime::KeyboardEvent&)>;

    // The handler must not outlive what it calls; the view stops the
    // listener before it goes.
    StageKeyListener(std::shared_ptr<runtime::DisplayObject> skin, Handler handler);
    ~StageKeyListener() override;
    StageKeyListener(const StageKeyListener&) = delete;
    StageKeyListener& operator=(const StageKeyListener&) = delete;

    void listen();
    void stop();
    void destroy() override;

    // A stage hears the keys for this listener.
    bool isListening() const { return !stage_.expired(); }

private:
    void listenOn(runtime::DisplayObject& stage);
    void stopWaiting();

    std::weak_ptr<runtime::DisplayObject> skin_;
    Handler handler_;
    std::weak_ptr<runtime::DisplayObject> stage_;
    runtime::ListenerKey key_;
    runtime::ListenerKey arrival_;
    bool waiting_ = false;
};

}  // namespace app
