/*
 * Each method runs the maker registered for its job and otherwise falls back to a default object
 * built from the description. Bitmap displays are built on the bitmap data step, so a registered
 * data maker also changes what the displays show. Event classes have no default, so an unknown one
 * throws when the event is made.
 */
#include "runtime/assets/AssetFactories.h"

#include <stdexcept>

#include "runtime/assets/BitmapRasterizer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"

namespace runtime {

namespace {

// A real text field of the description's box, format and text.
std::shared_ptr<DisplayObject> standardTextField(const TextFieldDescription& description) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(description.format);
    field->setMultiline(description.multiline);
    field->setWordWrap(description.wordWrap);
    // Only Input fields can be selected; the other types are switched off here.
    field->setSelectable(description.type == TextFieldDescription::Type::Input);
    field->setWidth(description.width);
    field->setHeight(description.height);
    field->setText(description.text);
    if (description.type == TextFieldDescription::Type::Static) field->setClassName("StaticText");
    return field;
}

}  // namespace

// The name is set here for both routes, so a registered maker need not set it. A maker may return
// null, which is passed on.
std::shared_ptr<DisplayObject> AssetFactories::makeTextField(const TextFieldDescription& description) const {
    auto field = textField_ ? textField_(description) : standardTextField(description);
    if (field) field->setName(description.name);
    return field;
}

std::shared_ptr<BitmapData> AssetFactories::makeBitmapData(const BitmapDescription& description) const {
    return bitmapData_ ? bitmapData_(description) : BitmapRasterizer::render(description);
}

std::shared_ptr<DisplayObject> AssetFactories::makeBitmapDisplay(const BitmapDescription& description) const {
    auto data = makeBitmapData(description);
    if (bitmapDisplay_) return bitmapDisplay_(std::move(data));
    return std::make_shared<Bitmap>(std::move(data));
}

// An empty class name skips the lookup, so makers registered for named classes never see plain
// events.
std::shared_ptr<Event> AssetFactories::makeEvent(const FrameEventDescription& description) const {
    if (description.eventClass.empty()) return std::make_shared<Event>(description.type, description.bubbles);
    auto found = events_.find(description.eventClass);
    if (found == events_.end())
        throw std::runtime_error("No event maker is registered for the event class \"" + description.eventClass + "\"");
    return found->second(description);
}

}  // namespace runtime
