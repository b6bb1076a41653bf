/*
 * Holds a background picture at a fixed RasterLayer scale argument of 1, because EaselKitCanvas
 * enlarges the layer's view itself.
 */
#pragma once

#include "easelkit/create/canvas/layerable/layers/RasterLayer.h"

namespace easelkit {

// The picture beneath the painting.
class BackgroundLayer : public RasterLayer {
public:
    BackgroundLayer(double width, double height) : RasterLayer(width, height, 1) {}
    void setBackgroundWithDisplayObject(const std::shared_ptr<runtime::DisplayObject>& object) {
        drawStretched(object);
    }
};

}  // namespace easelkit
