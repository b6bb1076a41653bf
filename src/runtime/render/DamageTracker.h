#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/display/Graphics.h"
#include "runtime/geom/Geometry.h"
#include "runtime/render/DisplayCache.h"
#include "runtime/render/PixelHistory.h"

namespace runtime {

class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
class Stage;

// Finds where a stage's pixels can have changed since the previous frame.
//
// It keeps, for every visible node, what its pixels depend on: its parent
// and place among the siblings, its transform and style (alpha, colour
// transform, blend mode, filters, the mask's placement and content) and the
// stamps of its own drawn content (see ContentRevision), with where that
// content lands on the device. A node whose content changed damages where
// its drawing was and is; a node whose transform or style changed damages
// that for itself and all of its subtree; a node that appeared or went
// damages where it is or was. Inside a filtered subtree every area grows by
// the filters' reach.
//
// Only what changed is looked at: a subtree whose nodes' change stamps (see
// DisplayObject::changedSince) are older than the previous update, and whose
// place on the device is the same, keeps what was found for it then. Nodes
// that left are found from the containers that lost them. A mask that moves
// with its own ancestors, outside its owner's subtree, is looked for before
// each update and marks its owner.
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
    void reset();

    // A child and the device area its visible subtree can touch, filters
    // included (empty when it shows nothing).
    struct ChildArea {
        const DisplayObject* object = nullptr;
        Rectangle bounds;
    };
    struct Layout {
        Matrix matrix;  // the container's space to the device
        std::vector<ChildArea> children;
    };
    // The children of a visible node (or of the stage) as the last update
    // found them, bottom to top; null for nodes it did not see. Good until
    // the tree changes.
    const Layout* layoutOf(const DisplayObject& container) const;
    // The device area an object's visible subtree can touch, as the last
    // update found it (its ChildArea's bounds); none for nodes it did not see.
    std::optional<Rectangle> areaOf(const DisplayObject& object) const;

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
        Matrix parentMatrix;  // the parent's space to the device
        double reach = 0;     // how far the ancestors' filters spread its drawing
        double innerReach = 0;  // the same with its own filters
        DisplayCache::Record mask;   // the mask's placement and content
        DisplayCache::Record fills;  // bitmaps its vector drawing fills with
        uint64_t drawingRevision = 0;
        // The vector drawing's commands, kept to compare the next ones with.
        std::shared_ptr<const Graphics::Commands> drawing;
        Rectangle bounds;  // where its own content lands, on the device
        // A stamp layer's stamps, each where it lands on the device; none
        // for other objects and for layers with too many to count apart.
        std::optional<std::vector<Rectangle>> stampBounds;
        const BitmapData* pixels = nullptr;  // what a bitmap shows
        Layout layout;      // its device matrix and children
        Rectangle subtree;  // `bounds` and its children's areas
        uint64_t frame = 0;  // the last update that reached the node
        Stability stability;

        bool sameStyle(const Entry& o) const;
        bool sameContent(const Entry& o) const;
    };

    void checkMasks();
    // Each answers whether anything changed that the parent's drawing holds
    // (see Stability::content).
    bool visit(const DisplayObject& object, const void* parent, int index, const Entry& up, bool forced,
               ChildArea& area);
    bool visitChildren(const DisplayObject& object, Entry& entry, bool forced, bool restructured);
    std::optional<bool> visitChangedChildren(const DisplayObjectContainer& container, Entry& entry);
    struct Recorded {
        bool redrawn;         // the whole subtree is redrawn
        bool styleChanged;    // its placement or style
        bool contentChanged;  // its own content, colour transform or filters
    };
    Recorded record(const DisplayObject& object, const void* parent, int index, const Entry& up, bool fresh,
                    bool forced, Entry& before);
    bool forget(const DisplayObject* object);
    void damageChangedContent(const DisplayObject& object, const Entry& now, const Entry& before,
                              const Matrix& matrix, double reach);
    void damage(const Rectangle& r);
    bool damageMovedStamps(const Entry& now, const Entry& before);

    // The nodes reached by earlier updates, brought up to date in place.
    std::unordered_map<const DisplayObject*, Entry> entries_;
    // The nodes among them that have a mask.
    std::unordered_map<const DisplayObject*, std::weak_ptr<const DisplayObject>> masked_;
    const Stage* stage_ = nullptr;
    uint64_t frame_ = 0;
    uint64_t seen_ = 0;  // the change stamp the previous update saw up to
    std::vector<Rectangle> damage_;
    PixelHistory pixels_;
    Matrix device_;
};

}  // namespace runtime
