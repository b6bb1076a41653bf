#pragma once

#include "runtime/display/BlendMode.h"
#include "runtime/display/Filters.h"
#include "runtime/geom/Geometry.h"
#include "runtime/render/RasterCache.h"
#include "runtime/render/RasterSet.h"

#include <cstdint>
#include <vector>

namespace runtime {

class DisplayObject;

// The raster cache of one display object with cacheAsBitmap, and the record
// of everything its pixels were drawn from.
//
// The record lists, for the object and every node beneath it (masks of its
// descendants too): identity and kind, matrix, visibility, alpha, colour
// transform, blend mode, filters, the mask's placement, and stamps of the
// drawn content (vector drawing, bitmap pixels also of bitmap fills, text),
// which change with every edit (ContentRevision). The cache holds the object's
// drawing after its own colour transform and filters; its matrix, alpha,
// blend mode and mask are left out: they apply to the cached pixels, and RasterCache
// redraws for any matrix change other than a whole-pixel move. So an equal
// record means an equal drawing, and any change that can alter a pixel
// makes the record differ and the cache redraw. What the cache shows then
// equals a fresh draw within rounding: one step per channel, or two where
// translucent drawings stack on each other over pixels the subtree leaves
// transparent (the cache holds 8-bit premultiplied pixels between them).
struct DisplayCache {
    struct Node {
        const DisplayObject* object = nullptr;
        const void* kind = nullptr;  // the dynamic type
        Matrix matrix;
        bool visible = true;
        double alpha = 1;
        ColorTransform colorTransform;
        BlendMode blend = BlendMode::Normal;
        FilterList filters;
        const void* content = nullptr;
        uint64_t revision = 0;
        bool smoothing = false;
        int children = 0;
        bool operator==(const Node&) const = default;
    };
    using Record = std::vector<Node>;

    // The record of `root`'s content; `backdropBlend` tells whether a node
    // beneath it blends with what lies under the root (a blend other than
    // Normal or Layer), which a cache drawn on its own cannot reproduce.
    static void record(const DisplayObject& root, Record& out, bool& backdropBlend);
    // Fills the stamps of the object's own drawn content into `node` and adds
    // a node for each bitmap its vector drawing fills with to `fills`.
    static void recordContent(const DisplayObject& object, Node& node, Record& fills);

    RasterCache raster;
    // The same drawing's rasters while it moves other than by whole pixels
    // (SubtreeCaches only).
    RasterSet moving;
    Record drawnFrom;
    Record recorded;  // this frame's record (kept to reuse its storage)

    // For a cache the frame renderer keeps by itself (see SubtreeCaches),
    // which knows from the damage tracker's stamps what it was drawn from.
    struct Retained {
        uint64_t keeper = 0;    // the SubtreeCaches it belongs to
        uint64_t drawnAt = 0;   // the content stamp its pixels show
        uint64_t placedAt = 0;  // the placement stamp they were drawn for
        uint64_t judgedAt = 0;  // the content stamp `worth` was judged at
        bool worth = false;
        bool placed = false;    // its device matrix has settled: drawn from `raster`, else from `moving`
        bool looping = false;   // moved by a clip playing in a loop that stands still
        bool uncut = false;     // filters or bitmaps in the subtree: the image is not cut at the frame
        uint64_t lastUsed = 0;  // the frame it was last drawn in
    } retained;
};

}  // namespace runtime
