#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace runtime {

// A display object that shows a vector drawing and takes no input itself.
class Shape : public DisplayObject {
public:
    Shape() { setClassName("Shape"); }

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rectangle contentBounds(bool includeStrokes) const override { return graphics_.bounds(includeStrokes); }
    bool hitTestContent(const Point& local) const override { return graphics_.hitTest(local); }

private:
    Graphics graphics_{this};
};

}  // namespace runtime
