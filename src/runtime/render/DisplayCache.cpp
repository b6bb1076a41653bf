/*
 * Flattens a display subtree into a list of nodes, parent first, that can be compared with an
 * earlier list to tell whether the subtree would draw the same. The walk writes each node's state,
 * then its bitmap fills, its mask and its children, all into one shared vector. Content is held as
 * an address and a revision, not copied, so comparing stays cheap. DamageTracker also calls the
 * content step by itself, with a separate list for the fills.
 */
#include "runtime/render/DisplayCache.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/StampLayer.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"

#include <typeinfo>

namespace runtime {

namespace {

void recordGraphics(DisplayCache::Node& node, const Graphics& g, DisplayCache::Record& fills) {
    node.content = &g;
    node.revision = g.revision();
    for (const auto& command : g.commands()) {
        if (const auto* fill = std::get_if<Graphics::BeginBitmapFill>(&command)) {
            // Only content and revision are set, so a fill's node has no object; a fill without a
            // bitmap is recorded as null with revision 0.
            DisplayCache::Node pixels;
            pixels.content = fill->bitmap.get();
            pixels.revision = fill->bitmap ? fill->bitmap->revision() : 0;
            fills.push_back(pixels);
        }
    }
}

struct Recorder {
    DisplayCache::Record& out;
    bool& backdropBlend;

    // `root`: its matrix, visibility, alpha, blend mode and mask apply outside the cache.
    void visit(const DisplayObject& object, bool root) {
        DisplayCache::Node node;
        node.object = &object;
        node.kind = &typeid(object);
        node.colorTransform = object.colorTransform();
        node.filters = object.filters();
        if (!root) {
            node.matrix = object.matrix();
            node.visible = object.visible();
            node.alpha = object.alpha();
            node.blend = object.blendMode();
            if (node.blend != BlendMode::Normal && node.blend != BlendMode::Layer) backdropBlend = true;
        }
        const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
        // The count keeps the flat list unambiguous: A holding B and C gives 2, 0, 0, while A
        // holding B which holds C gives 1, 1, 0.
        node.children = container ? container->numChildren() : 0;
        // The slot is taken first so that the node precedes its fills. It is filled by index
        // afterwards, since recordContent may grow the vector and move its elements.
        size_t at = out.size();
        out.push_back({});
        DisplayCache::recordContent(object, node, out);
        out[at] = std::move(node);
        if (!root && object.mask()) {
            const DisplayObject& mask = *object.mask();
            DisplayCache::Node placement;
            placement.object = &mask;
            // Relative to the owner, so moving both together by a shared ancestor is not meant to
            // count as a change.
            placement.matrix = mask.concatenatedMatrix().concat(object.concatenatedMatrix().inverted());
            out.push_back(placement);
            visitMask(mask);
        }
        if (container) {
            for (const auto& child : container->children()) visit(*child, false);
        }
    }

    // Blend modes do not matter in a mask: only its coverage does.
    void visitMask(const DisplayObject& mask) {
        bool ignored = false;
        // Appends to the same list, but blends found in the mask are dropped with the local flag.
        Recorder{out, ignored}.visit(mask, false);
    }
};

}  // namespace

// Objects of other kinds keep null content and revision 0.
void DisplayCache::recordContent(const DisplayObject& object, Node& node, Record& fills) {
    if (const auto* shape = dynamic_cast<const Shape*>(&object)) {
        recordGraphics(node, shape->graphics(), fills);
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
        recordGraphics(node, sprite->graphics(), fills);
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
        node.content = bitmap->bitmapData().get();
        node.revision = bitmap->bitmapData() ? bitmap->bitmapData()->revision() : 0;
        node.smoothing = bitmap->smoothing();
    } else if (const auto* text = dynamic_cast<const TextField*>(&object)) {
        node.content = text;
        node.revision = text->revision();
    } else if (const auto* stamps = dynamic_cast<const StampLayer*>(&object)) {
        node.content = stamps;  // the stamped objects count as still pictures
        node.revision = stamps->revision();
    }
}

void DisplayCache::record(const DisplayObject& root, Record& out, bool& backdropBlend) {
    out.clear();
    backdropBlend = false;
    Recorder{out, backdropBlend}.visit(root, true);
}

}  // namespace runtime
