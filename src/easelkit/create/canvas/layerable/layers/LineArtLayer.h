#pragma once

#include "easelkit/create/canvas/layerable/layers/RasterLayer.h"

namespace easelkit {

// The line art over the painting (the canvas multiplies it over the composite).
class LineArtLayer : public RasterLayer {
public:
    LineArtLayer(double width, double height, double scale) : RasterLayer(width, height, 1 / scale) {}
    void setLineArtWithDisplayObject(const std::shared_ptr<runtime::DisplayObject>& object) { drawStretched(object); }
};

}  // namespace easelkit
