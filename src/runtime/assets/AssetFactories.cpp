#include "runtime/assets/AssetFactories.h"

#include <stdexcept>

#include "runtime/assets/BitmapRasterizer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"

namespace runtime {

namespace {

// A real text field of the description's box, format and text.
std::shared_ptr<DisplayObject> standardTextField(const TextFieldDescription& spec) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(spec.format);
    field->setMultiline(spec.multiline);
    field->setWordWrap(spec.wordWrap);
    field->setSelectable(spec.type == TextFieldDescription::Type::Input);
    field->setWidth(spec.width);
    field->setHeight(spec.height);
    field->setText(spec.text);
    if (spec.type == TextFieldDescription::Type::Static) field->setClassName("StaticText");
    return field;
}

}  // namespace

std::shared_ptr<DisplayObject> AssetFactories::makeTextField(const TextFieldDescription& spec) const {
    auto field = textField_ ? textField_(spec) : standardTextField(spec);
    if (field) field->setName(spec.name);
    return field;
}

std::shared_ptr<BitmapData> AssetFactories::makeBitmapData(const BitmapDescription& spec) const {
    return bitmapData_ ? bitmapData_(spec) : BitmapRasterizer::render(spec);
}

std::shared_ptr<DisplayObject> AssetFactories::makeBitmapDisplay(const BitmapDescription& spec) const {
    auto data = makeBitmapData(spec);
    if (bitmapDisplay_) return bitmapDisplay_(std::move(data));
    return std::make_shared<Bitmap>(std::move(data));
}

std::shared_ptr<Event> AssetFactories::makeEvent(const FrameEventDescription& spec) const {
    if (spec.eventClass.empty()) return std::make_shared<Event>(spec.type, spec.bubbles);
    auto found = events_.find(spec.eventClass);
    if (found == events_.end())
        throw std::runtime_error("No event maker is registered for the event class \"" + spec.eventClass + "\"");
    return found->second(spec);
}

}  // namespace runtime
