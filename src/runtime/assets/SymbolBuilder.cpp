/*
 * Builds display objects from parsed symbols. build() makes the object by the symbol's base,
 * applies the placement if there is one and then runs the build hooks; an instance child leads
 * back into build(), so nested symbols are built recursively. Sprites get their children at once,
 * while a clip gets a timeline whose spans hold factories and whose scripts carry out the frame
 * actions. Those factories and scripts point back into the builder and the symbol data, so both
 * must outlive the timelines.
 */
#include "runtime/assets/SymbolBuilder.h"

#include <stdexcept>

#include "runtime/assets/AssetBuildHooks.h"
#include "runtime/assets/DrawingPainter.h"
#include "runtime/assets/KeyframeInterpolator.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"

namespace runtime {

namespace {

// Instance name, filters and blend mode of a placed child.
void applyPlacement(DisplayObject& object, const ChildData& child) {
    // Only what the data gives is set, so a bound class keeps the values it chose itself.
    if (!child.name.empty()) object.setName(child.name);
    if (!child.filters.empty()) object.setFilters(child.filters);
    if (child.blendMode) object.setBlendMode(*child.blendMode);
}

// The symbol's parameters go first and the placement's after them, so for a name in both the hooks
// hear the placement's value last. assetBuilt() follows once all are in. Objects without the hooks
// interface are left alone.
void finishBuild(DisplayObject& object, const SymbolData& symbol, const ChildData* placement) {
    auto* hooks = dynamic_cast<AssetBuildHooks*>(&object);
    if (!hooks) return;
    for (const auto& p : symbol.parameters) hooks->setAssetParameter(p.name, p.value);
    if (placement)
        for (const auto& p : placement->parameters) hooks->setAssetParameter(p.name, p.value);
    hooks->assetBuilt();
}

// Each part is optional, and a missing one leaves the object's value as it is.
void applyState(DisplayObject& object, const ChildFrameState& state) {
    if (state.matrix) object.setMatrix(*state.matrix);
    if (state.alpha) object.setAlpha(*state.alpha);
    if (state.visible) object.setVisible(*state.visible);
    if (state.colorTransform) object.setColorTransform(*state.colorTransform);
}

template <class T>
std::shared_ptr<T> boundOr(const AssetClassRegistry& classes, const SymbolData& symbol, const char* baseName) {
    // A symbol without a bound class gets a plain object of the base type.
    if (!classes.isBound(symbol.name)) return std::make_shared<T>();
    // The cast gives null both for a class of the wrong type and for no object at all, so either
    // ends in the exception below.
    auto typed = std::dynamic_pointer_cast<T>(classes.create(symbol.name));
    if (!typed)
        throw std::logic_error("The class bound to the symbol \"" + symbol.name + "\" is not a " + baseName +
                               ", which the symbol's data needs");
    return typed;
}

}  // namespace

SymbolBuilder::SymbolBuilder(const SymbolTable& symbols, const AssetClassRegistry& classes,
                             const AssetFactories& factories)
    : symbols_(symbols), classes_(classes), factories_(factories) {}

std::shared_ptr<DisplayObject> SymbolBuilder::build(const SymbolData& symbol) const {
    return build(symbol, nullptr);
}

// The placement is null for a symbol built on its own. The hooks run last so that they see the
// class name, instance name and filters in place.
std::shared_ptr<DisplayObject> SymbolBuilder::build(const SymbolData& symbol, const ChildData* placement) const {
    std::shared_ptr<DisplayObject> object;
    switch (symbol.base) {
        case DisplayBase::Clip: object = buildClip(symbol); break;
        case DisplayBase::Sprite: object = buildSprite(symbol); break;
        case DisplayBase::Bitmap: object = factories_.makeBitmapDisplay(symbol.bitmap); break;
    }
    // Of the three branches only the bitmap one can give null; the other two return an object or
    // throw.
    if (!object) throw std::logic_error("The bitmap display maker gave nothing for \"" + symbol.name + "\"");
    object->setClassName(symbol.name);
    if (placement) applyPlacement(*object, *placement);
    finishBuild(*object, symbol, placement);
    return object;
}

std::shared_ptr<DisplayObject> SymbolBuilder::buildClip(const SymbolData& symbol) const {
    auto clip = boundOr<MovieClip>(classes_, symbol, "MovieClip");
    // This function builds no children: the timeline carries a factory for each of them.
    clip->setTimeline(timeline(symbol));
    return clip;
}

std::shared_ptr<DisplayObject> SymbolBuilder::buildSprite(const SymbolData& symbol) const {
    auto sprite = boundOr<Sprite>(classes_, symbol, "Sprite");
    // A sprite has no timeline, so its children are added in the order of the data, without regard
    // to their depth field.
    for (const auto& child : symbol.children) {
        auto object = buildChild(child);
        auto states = KeyframeInterpolator::states(child);
        // Only the state at the child's first frame is used, so later keyframes have no effect in
        // a sprite. The list is empty when the last keyframe lies before that frame.
        if (!states.empty()) applyState(*object, states.front());
        sprite->addChild(object);
    }
    return sprite;
}

std::shared_ptr<DisplayObject> SymbolBuilder::buildChild(const ChildData& child) const {
    std::shared_ptr<DisplayObject> object;
    switch (child.kind) {
        case ChildData::Kind::Shape: {
            auto shape = std::make_shared<Shape>();
            DrawingPainter::paint(child.drawing, shape->graphics());
            object = shape;
            break;
        }
        case ChildData::Kind::Text:
            object = factories_.makeTextField(child.text);
            if (!object) throw std::logic_error("The text field maker gave nothing");
            break;
        case ChildData::Kind::Instance: {
            auto found = symbols_.find(child.symbol);
            if (found == symbols_.end())
                throw std::logic_error("Instance of the missing symbol \"" + child.symbol + "\"");
            // Returns at once because build() applies the placement itself and passes its
            // parameters to the hooks; going on to the lines below would apply it a second time.
            return build(found->second, &child);
        }
    }
    applyPlacement(*object, child);
    return object;
}

std::shared_ptr<const Timeline> SymbolBuilder::timeline(const SymbolData& symbol) const {
    // Kept by symbol name, so all clips of a symbol share one timeline and two different symbols
    // must not share a name.
    auto found = timelines_.find(symbol.name);
    if (found != timelines_.end()) return found->second;
    auto made = makeTimeline(symbol);
    timelines_.emplace(symbol.name, made);
    return made;
}

std::shared_ptr<const Timeline> SymbolBuilder::makeTimeline(const SymbolData& symbol) const {
    auto timeline = std::make_shared<Timeline>(symbol.frames);
    for (const auto& label : symbol.labels) timeline->addLabel(label.name, label.frame);
    for (const auto& child : symbol.children) {
        // The factory below captures this pointer and not a copy, so the symbol's child list must
        // not be moved or changed while the timeline is in use. Each call of the factory builds a
        // new child.
        const ChildData* data = &child;
        timeline->addSpan({.firstFrame = child.firstFrame,
                           .lastFrame = child.lastFrame,
                           .depth = child.depth,
                           .name = child.name,
                           .factory = [this, data] { return buildChild(*data); },
                           .frames = KeyframeInterpolator::states(child)});
    }
    for (const auto& action : symbol.actions) timeline->addFrameScript(action.frame, makeScript(action));
    return timeline;
}

FrameScript SymbolBuilder::makeScript(const FrameActionData& action) const {
    using Type = FrameActionData::Type;
    // The goto and dispatch scripts keep this pointer and read the action when they run, so the
    // action must stay where it is.
    const FrameActionData* a = &action;
    switch (action.type) {
        case Type::Stop: return [](MovieClip& clip) { clip.stop(); };
        case Type::Play: return [](MovieClip& clip) { clip.play(); };
        case Type::GotoAndStop:
            return [a](MovieClip& clip) {
                // A label wins over a frame number; the number counts only when the label is
                // empty.
                if (a->targetLabel.empty()) clip.gotoAndStop(a->targetFrame);
                else clip.gotoAndStop(a->targetLabel);
            };
        case Type::GotoAndPlay:
            return [a](MovieClip& clip) {
                if (a->targetLabel.empty()) clip.gotoAndPlay(a->targetFrame);
                else clip.gotoAndPlay(a->targetLabel);
            };
        // Leaves the switch for the dispatch script below.
        case Type::Dispatch: break;
    }
    return [this, a](MovieClip& clip) {
        // Holds a share in the target, so it lives through the dispatch even if a listener removes
        // it from the clip.
        std::shared_ptr<DisplayObject> child;
        if (!a->event.target.empty()) {
            // Looked up at each run, not when the script is made, since the clip's children change
            // from frame to frame.
            child = clip.getChildByName(a->event.target);
            if (!child) return;  // code took the target away
        }
        // A fresh event for each run, made only once the target is known to be there. The maker
        // must return one, as it is dereferenced next.
        auto event = factories_.makeEvent(a->event);
        (child ? *child : static_cast<DisplayObject&>(clip)).dispatchEvent(*event);
    };
}

}  // namespace runtime
