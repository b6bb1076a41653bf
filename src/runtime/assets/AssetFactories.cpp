#include "runtime/assets/AssetFactories.h"

#include <stdexcept>

#include "runtime/assets/BitmapRasterizer.h"
#include "runtime/display/Shape.h"
#include "runtime/events/Event.h"

namespace runtime {

namespace {

// Stands in for a text field until a maker is registered: it has the
// field's name and an invisible box of the field's size, so lookups by name
// and layout see it.
std::shared_ptr<DisplayObject> placeholderTextField(const TextFieldSpec& spec) {
    auto shape = std::make_shared<Shape>();
    shape->setClassName(spec.type == TextFieldSpec::Type::Static ? "StaticText" : "TextField");
    shape->graphics().beginFill(spec.format.color, 0);
    shape->graphics().drawRect(0, 0, spec.width, spec.height);
    shape->graphics().endFill();
    return shape;
}

}  // namespace

std::shared_ptr<DisplayObject> AssetFactories::makeTextField(const TextFieldSpec& spec) const {
    auto field = textField_ ? textField_(spec) : placeholderTextField(spec);
    if (field) field->setName(spec.name);
    return field;
}

std::shared_ptr<BitmapData> AssetFactories::makeBitmapData(const BitmapSpec& spec) const {
    return bitmapData_ ? bitmapData_(spec) : BitmapRasterizer::render(spec);
}

std::shared_ptr<DisplayObject> AssetFactories::makeBitmapDisplay(const BitmapSpec& spec) const {
    auto data = makeBitmapData(spec);
    if (bitmapDisplay_) return bitmapDisplay_(std::move(data));
    // A shape filled with the pixels shows the bitmap until a Bitmap display
    // object takes over.
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginBitmapFill(std::move(data), std::nullopt, false, true);
    shape->graphics().drawRect(0, 0, spec.width, spec.height);
    shape->graphics().endFill();
    return shape;
}

std::shared_ptr<Event> AssetFactories::makeEvent(const FrameEventSpec& spec) const {
    if (spec.eventClass.empty()) return std::make_shared<Event>(spec.type, spec.bubbles);
    auto found = events_.find(spec.eventClass);
    if (found == events_.end())
        throw std::runtime_error("No event maker is registered for the event class \"" + spec.eventClass + "\"");
    return found->second(spec);
}

}  // namespace runtime
