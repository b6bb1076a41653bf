#pragma once

#include <memory>

#include "runtime/geom/Geometry.h"

namespace runtime {
class BitmapData;
class Sprite;
}  // namespace runtime

namespace easelkit {

// A painting surface shown on the display: positions in view units, pixels at
// the resolution scale.
class ICanvas {
public:
    virtual ~ICanvas() = default;

    virtual void destroy() = 0;
    virtual runtime::Point getCanvasBitmapCoords(double x, double y) const = 0;
    // The pointer in the view's own coordinates.
    virtual runtime::Point getCanvasScreenCoords() const = 0;
    // A new bitmap of the flattened picture; the caller owns it.
    virtual std::shared_ptr<runtime::BitmapData> getImageData() const = 0;
    virtual runtime::Rectangle rect() const = 0;
    virtual runtime::Point center() const = 0;
    virtual std::shared_ptr<runtime::Sprite> view() const = 0;
    virtual double resolutionScale() const = 0;
    virtual void refresh() = 0;
    virtual void clear() = 0;
};

}  // namespace easelkit
