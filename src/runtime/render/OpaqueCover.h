#pragma once

#include <cstddef>
#include <vector>

#include "runtime/geom/Geometry.h"
#include "runtime/render/ImagePixels.h"

namespace runtime {

class DisplayObject;
class DisplayObjectContainer;
class Graphics;

// Where drawing a tree leaves fully opaque device pixels whatever lay
// beneath them: the whole pixels inside solid rectangles (a fill of one
// rectangle, of an opaque colour or gradient) and opaque bitmaps, drawn
// upright, plainly (opacity 1, normal blend, no filter, no mask) under
// plain parents. The frame renderer need not clear those pixels first.
//
// The walk goes through the tree bottom to top and stops after a budget of
// nodes and drawing commands, so it costs the same on a crowded stage: the
// backdrops it looks for are drawn first.
class OpaqueCover {
public:
    static constexpr size_t kBudget = 256;

    // The covers of the stage's (or any container's) children drawn under
    // `device`, which maps their parent's space onto device pixels.
    static std::vector<PixelRect> of(const DisplayObjectContainer& stage, const Matrix& device,
                                     size_t budget = kBudget);

private:
    explicit OpaqueCover(size_t budget) : budget_(budget) {}
    void visit(const DisplayObject& object, const Matrix& parentMatrix);
    void addGraphics(const Graphics& graphics, const Matrix& matrix);
    void addInterior(const Rectangle& local, const Matrix& matrix);

    size_t budget_;
    std::vector<PixelRect> covers_;
};

}  // namespace runtime
