#pragma once

#include "easelkit/create/canvas/layerable/layers/BitmapLayer.h"

namespace easelkit {

// A bitmap layer that the canvas does not composite itself: it is shown
// through the canvas's scratch bitmap instead.
class ScratchLayer : public BitmapLayer {
public:
    using BitmapLayer::BitmapLayer;
    bool isAutoCompositable() const override { return false; }
};

}  // namespace easelkit
