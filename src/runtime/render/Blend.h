#pragma once

namespace runtime {

// How a layer is composited onto what lies beneath it.
// Layer is Normal but always drawn through its own offscreen group.
// Erase removes the backdrop where the layer is opaque; Alpha keeps the
// backdrop only where the layer is opaque (both within the layer's area).
enum class Blend {
    Normal,
    Layer,
    Multiply,
    Screen,
    Lighten,
    Darken,
    Difference,
    Add,
    Subtract,
    Invert,
    Overlay,
    HardLight,
    Erase,
    Alpha
};

}  // namespace runtime
