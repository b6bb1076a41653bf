#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/render/ImagePixels.h"

namespace runtime {

class DamageTracker;
class DisplayObject;
struct DisplayCache;

// The raster caches the frame renderer keeps by itself, without any
// cacheAsBitmap: which subtrees are drawn from one, and the memory they
// share.
//
// A subtree is drawn from a cache once it has been drawn the same for a few
// frames (the damage tracker's stamps tell: the same content anywhere in it,
// the same device matrix up to whole-pixel moves) and when it costs real
// drawing to draw it again (vector art, gradients, text, groups). On a frame
// drawn whole, which draws every subtree whole anyway, a large subtree (half
// the frame or more: a background) that plays no timeline is cached at
// once: there its cache costs little more than drawing it, where building
// it once it has settled costs a whole drawing of it, and its memory, in a
// frame that would have drawn a sliver of it. One whose content has settled
// while its device matrix goes on changing is drawn from rasters kept for
// each matrix it shows, where those are likely to serve again (see
// RasterSet): a drawing moved by a clip that plays in a loop and stands
// still is copied from its second round on. Those rasters share a budget of
// their own and never make the settled caches go. The cache
// holds the object's drawing after its colour transform and filters; its
// alpha, blend mode and mask apply to the cached pixels, so a fade reuses
// them. Subtrees with a node that blends with what lies beneath them are
// drawn directly. A cache goes with its object, and with a change of what it
// shows; the least recently drawn go first when the caches hold more than
// the budget.
class SubtreeCaches {
public:
    static constexpr size_t kBudgetBytes = 96u << 20;
    // The budget of the rasters of moving subtrees.
    static constexpr size_t kMovingBudgetBytes = 64u << 20;
    // Unchanged for this many frames before it is cached.
    static constexpr uint64_t kSettledFrames = 3;

    explicit SubtreeCaches(size_t budgetBytes = kBudgetBytes, size_t movingBudgetBytes = kMovingBudgetBytes);
    ~SubtreeCaches();
    SubtreeCaches(const SubtreeCaches&) = delete;
    SubtreeCaches& operator=(const SubtreeCaches&) = delete;

    // Before drawing a frame: the tracker has just seen the stage, drawn
    // on the device pixels of `frame`; `whole` when all of it is drawn.
    void beginFrame(const DamageTracker& tracker, const PixelRect& frame, bool whole = false);
    // The cache to draw the object's subtree from in this frame, or null
    // when it is drawn directly.
    DisplayCache* cacheFor(const DisplayObject& object);
    // A cache's pixels were drawn in this frame.
    void shown(DisplayCache& cache) const;
    // Where a cache's image is limited to: the frame, unless its subtree
    // has filters, whose input reaches past the frame's edges, or bitmaps,
    // whose padded sampling a cut at the frame's edges would change.
    std::optional<PixelRect> limitFor(const DisplayCache& cache) const;
    // After the frame: the least recently drawn caches go while the budget
    // is exceeded, and the least recently drawn rasters of moving subtrees
    // while theirs is.
    void endFrame();
    // The frame being drawn.
    uint64_t frame() const;

    // The memory the caches' images hold, and the rasters of moving subtrees.
    size_t bytes() const;
    size_t movingBytes() const;

    // Whether drawing the subtree again costs enough to keep its pixels,
    // and whether it can be drawn on its own at all.
    struct Judgement {
        bool worth = false;
        bool filtered = false;
        bool sampled = false;  // a bitmap drawn or filling a drawing
    };
    static Judgement judge(const DisplayObject& root);
    // Whether a movie clip of more than one frame plays somewhere in the subtree.
    static bool playsTimeline(const DisplayObject& root);

private:
    // Cached on this whole frame before it has settled.
    bool cachedAtOnce(const DisplayObject& object) const;
    void forget(DisplayCache& cache) const;
    bool placedByStillLoop(const DisplayObject& object) const;
    void dropMovingOverBudget(const std::vector<std::shared_ptr<DisplayCache>>& live) const;

    const uint64_t id_;
    const size_t budget_;
    const size_t movingBudget_;
    const DamageTracker* tracker_ = nullptr;
    PixelRect frame_;
    bool wholeFrame_ = false;
    std::vector<std::weak_ptr<DisplayCache>> caches_;
};

}  // namespace runtime
