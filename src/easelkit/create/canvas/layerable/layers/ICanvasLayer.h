#pragma once

#include "easelkit/create/canvas/layerable/layers/CanvasSource.h"
#include "runtime/display/BlendMode.h"
#include "runtime/geom/Geometry.h"

namespace easelkit {

// One layer of a layered canvas: what it draws when the canvas composites or
// flattens it (`drawable`), and how.
class ICanvasLayer {
public:
    virtual ~ICanvasLayer() = default;

    virtual void destroy() = 0;
    virtual void clear() = 0;
    virtual runtime::BlendMode blendMode() const = 0;
    virtual void setBlendMode(runtime::BlendMode mode) = 0;
    virtual bool smooth() const = 0;
    virtual void setSmooth(bool smooth) = 0;
    virtual runtime::ColorTransform colourTransform() const = 0;
    virtual void setColourTransform(const runtime::ColorTransform& transform) = 0;
    // Whether the canvas's refresh composites this layer.
    virtual bool isAutoCompositable() const = 0;
    virtual CanvasSource drawable() const = 0;
};

}  // namespace easelkit
