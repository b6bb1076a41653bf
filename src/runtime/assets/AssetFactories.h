#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/assets/BitmapDescription.h"
#include "runtime/assets/FrameEventDescription.h"
#include "runtime/assets/TextFieldDescription.h"

namespace runtime {

class BitmapData;
class DisplayObject;
class Event;

// The makers the asset library calls for what other layers own: text
// fields, bitmap data, bitmap display objects and event classes named in
// frame actions. Each layer registers its maker on the library it serves.
//
// Without a maker: a text field is a TextField of the description's box, format and
// text; bitmap data is rendered by BitmapRasterizer; a bitmap symbol is a
// Bitmap showing it; a named event class raises std::runtime_error when the
// frame action runs.
class AssetFactories {
public:
    using TextFieldMaker = std::function<std::shared_ptr<DisplayObject>(const TextFieldDescription&)>;
    using BitmapDataMaker = std::function<std::shared_ptr<BitmapData>(const BitmapDescription&)>;
    using BitmapDisplayMaker = std::function<std::shared_ptr<DisplayObject>(std::shared_ptr<BitmapData>)>;
    using EventMaker = std::function<std::shared_ptr<Event>(const FrameEventDescription&)>;

    void setTextFieldMaker(TextFieldMaker maker) { textField_ = std::move(maker); }
    void setBitmapDataMaker(BitmapDataMaker maker) { bitmapData_ = std::move(maker); }
    void setBitmapDisplayMaker(BitmapDisplayMaker maker) { bitmapDisplay_ = std::move(maker); }
    void setEventMaker(const std::string& eventClass, EventMaker maker) { events_[eventClass] = std::move(maker); }

    std::shared_ptr<DisplayObject> makeTextField(const TextFieldDescription& description) const;
    std::shared_ptr<BitmapData> makeBitmapData(const BitmapDescription& description) const;
    // A display object showing the bitmap, or a Shape of the drawing.
    std::shared_ptr<DisplayObject> makeBitmapDisplay(const BitmapDescription& description) const;
    // A plain Event when the description names no class.
    std::shared_ptr<Event> makeEvent(const FrameEventDescription& description) const;

private:
    TextFieldMaker textField_;
    BitmapDataMaker bitmapData_;
    BitmapDisplayMaker bitmapDisplay_;
    std::map<std::string, EventMaker> events_;
};

}  // namespace runtime
