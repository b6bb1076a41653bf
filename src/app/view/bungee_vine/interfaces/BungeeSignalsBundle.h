#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/Signal.h"
#include "runtime/geom/Geometry.h"

namespace app {

class BungeePaletteZone;

// The bungee vine's notifiers: the rope managers send the first four, the
// game view the sloth warning, and the audio controller hears them all.
struct BungeeSignalsBundle {
    // A character was let go: the pot it last dipped in, or null.
    runtime::Signal<const std::shared_ptr<BungeePaletteZone>&> releaseSignal;
    // A character dipped into a pot: its colour and stage position.
    runtime::Signal<uint32_t, runtime::Point> paintDipSignal;
    // A fast painting swing: up, and the character clip's name ("bix", "nuna").
    runtime::Signal<bool, const std::string&> directionSwitch;
    // Every 30 painting frames.
    runtime::Signal<> paintMarker;
    // The time is nearly up.
    runtime::Signal<> slothWarning;

    void removeAll() {
        releaseSignal.removeAll();
        paintDipSignal.removeAll();
        directionSwitch.removeAll();
        paintMarker.removeAll();
        slothWarning.removeAll();
    }
};

}  // namespace app
