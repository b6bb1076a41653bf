#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/geom/Geometry.h"
#include "runtime/render/DisplayCache.h"
#include "runtime/render/PixelHistory.h"

namespace runtime {

class DisplayObject;
class Stage;

// Finds where a stage's pixels can have changed since the previous frame.
//
// Each frame it records, for every visible node, what its pixels depend on:
// its parent and place among the siblings, its transform and style (alpha,
// colour transform, blend mode, filters, the mask's placement and content)
// and the stamps of its own drawn content (see ContentRevision), with where
// that content lands on the device. A node whose content changed damages
// where its drawing was and is; a node whose transform or style changed
// damages that for itself and all of its subtree; a node that appeared or
// went damages where it is or was. Inside a filtered subtree every area
// grows by the filters' reach.
//
// Content that knows which part of itself changed says so (BitmapData's
// markChanged(area), DisplayObject::invalidateDrawing(area)); only that part
// is damaged then, in the places it is shown. A bitmap rewritten without
// saying where is compared with its pixels of the frame before (see
// PixelHistory). A vector drawing drawn again damages only the pieces that
// differ from the drawing before (see DrawingDifference).
class DamageTracker {
public:
    // The device areas that differ between the previous call's stage and
    // this one, `device` mapping stage space to the device.
    std::vector<Rectangle> update(const Stage& stage, const Matrix& device);
    // Forgets the previous frame: the next update answers only this frame's areas.
    void reset() { entries_.clear(); }

    // The number of the last update (the first is 1).
    uint64_t frame() const { return frame_; }
    // Since when an object seen by the last update has been drawn the same:
    // `content` is the update that last changed anything its drawing holds
    // (its own content, colour transform and filters, and every node beneath
    // it, their placement, style, content and masks, children coming and
    // going), `placement` the one that last changed its device matrix other
    // than by a whole-pixel move. Both are the update that first saw it
    // when it has not changed since.
    struct Stability {
        uint64_t content = 0;
        uint64_t placement = 0;
    };
    std::optional<Stability> stability(const DisplayObject& object) const;

private:
    struct Entry {
        // The node's own state; its children are recorded on their own.
        DisplayCache::Node node;
        const void* parent = nullptr;
        int index = 0;
        DisplayCache::Record mask;   // the mask's placement and content
        DisplayCache::Record fills;  // bitmaps its vector drawing fills with
        uint64_t drawingRevision = 0;
        // The vector drawing's commands, kept to compare the next ones with.
        std::shared_ptr<const Graphics::Commands> drawing;
        Rectangle bounds;  // where its own content lands, on the device
        // A stamp layer's stamps, each where it lands on the device; none
        // for other objects and for layers with too many to count apart.
        std::optional<std::vector<Rectangle>> stampBounds;
        uint64_t frame = 0;  // the last update that saw the node
        Matrix device;       // the node's own matrix on the device
        int children = 0;    // the children it drew
        Stability stability;

        bool sameStyle(const Entry& o) const;
        bool sameContent(const Entry& o) const;
    };

    // Answers whether anything of the node changed that its parent's
    // drawing holds: the node's placement and style, or its content.
    bool visit(const DisplayObject& object, const void* parent, int index, const Matrix& parentMatrix,
               bool ancestorChanged, double reach);
    void damageChangedContent(const DisplayObject& object, const Entry& now, const Entry& before,
                              const Matrix& matrix, double reach);
    void damage(const Rectangle& r);
    bool damageMovedStamps(const Entry& now, const Entry& before);

    // The nodes seen by the previous update, brought up to date in place.
    std::unordered_map<const DisplayObject*, Entry> entries_;
    uint64_t frame_ = 0;
    std::vector<Rectangle> damage_;
    PixelHistory pixels_;
    Matrix device_;
};

}  // namespace runtime
