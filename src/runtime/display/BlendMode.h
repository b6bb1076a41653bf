#pragma once

namespace runtime {

// How a display object (or a layer of drawing) is composited over what lies
// beneath it. Layer is Normal but always drawn through its own offscreen
// group, so the subtree composites as one picture. Erase removes the
// backdrop where the layer is opaque; Alpha keeps the backdrop only where
// the layer is opaque (both within the layer's area, so on the display tree
// they take effect inside a parent whose blend mode is Layer).
enum class BlendMode {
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
