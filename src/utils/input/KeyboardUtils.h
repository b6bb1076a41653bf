#pragma once

#include <cstdint>
#include <map>
#include <memory>


namespace runtime {
class KeyboardEvent;
class Stage;
}  // namespace runtime

namespace utils {

// The run-wide table of keys held down, fed by one stage's key
// notifications; optionally an arrow key takes the keyboard focus away from
// whatever holds it. Stage listeners hear a key after the focused object
// and its ancestors have (the bubbling order of the stage's key dispatch).
class KeyboardUtils {
public:
    KeyboardUtils() = delete;

    // Key code -> held; absent before its first press.
    static inline std::map<uint32_t, bool> keysDown;
    // True from a key press until the next release of any key.
    static inline bool keyDownLocked = false;
    // When true, an arrow key clears the stage focus.
    static inline bool flushFocusOnCursorKeys = false;

    // The first call listens to the stage; later calls do nothing.
    static void initialise(const std::shared_ptr<runtime::Stage>& stage);
    // Stops listening and forgets the keys, so initialise works again.
    static void decomission();
    static bool keyIsDown(uint32_t keyCode);
    static bool isInitialised() { return initialised_; }
    // The stage listened to, or null.
    static std::shared_ptr<runtime::Stage> targetStage() { return targetStage_.lock(); }

private:
    struct Listener {
        void onKeyDown(runtime::KeyboardEvent& event);
        void onKeyUp(runtime::KeyboardEvent& event);
    };
    static inline Listener listener_;
    static inline std::weak_ptr<runtime::Stage> targetStage_;
    static inline bool initialised_ = false;
};

}  // namespace utils
