#pragma once

namespace runtime {

// How a display object is composited over what lies beneath it.
// Layer composites the object's subtree as one group before blending;
// Alpha and Erase apply the object's alpha to the layer beneath (they need
// a Layer parent to take effect).
enum class BlendMode { Normal, Multiply, Screen, Add, Erase, Alpha, Layer };

}  // namespace runtime
