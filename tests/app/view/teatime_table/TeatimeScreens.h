#pragma once

#include "app/AppHarness.h"
#include "runtime/events/KeyboardEvent.h"

namespace apptest {

// From the splash through the hub, the tea-time table's start, play mode
// (one player), titles and intro to the feeding scene.
inline void reachTeatimeFeeding(AppHarness& app) {
    for (int i = 0; app.currentSceneID() == "splash_scene" && i < 125; ++i) app.frames(1);
    app.tap(360, 256);
    app.tap(360, 296);
    app.tap(360, 260);
    app.tap(220, 220);
    for (int i = 0; i < 4; ++i) app.key(runtime::KeyboardEvent::SPACE);
}

}  // namespace apptest
