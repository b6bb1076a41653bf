#pragma once

#include <memory>
#include <variant>

#include "runtime/geom/Geometry.h"

namespace runtime {
class BitmapData;
class DisplayObject;
struct BitmapDrawOptions;
}  // namespace runtime

namespace easelkit {

// What a canvas or layer draws: a bitmap or a display object tree, held
// while it is in use. A null source draws nothing.
class CanvasSource {
public:
    CanvasSource() = default;
    CanvasSource(std::shared_ptr<runtime::BitmapData> bitmap) : source_(std::move(bitmap)) {}
    CanvasSource(std::shared_ptr<runtime::DisplayObject> object) : source_(std::move(object)) {}
    template <class T>
        requires std::derived_from<T, runtime::DisplayObject>
    CanvasSource(std::shared_ptr<T> object) : source_(std::shared_ptr<runtime::DisplayObject>(std::move(object))) {}

    // Draws the source into `target`.
    void drawInto(runtime::BitmapData& target, const runtime::BitmapDrawOptions& options) const;
    bool isNull() const;

private:
    std::variant<std::shared_ptr<runtime::BitmapData>, std::shared_ptr<runtime::DisplayObject>> source_;
};

}  // namespace easelkit
