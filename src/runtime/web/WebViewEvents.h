#pragma once

#include <memory>
#include <string>

#include "runtime/events/Event.h"

namespace runtime {

// The page asks to go to `location`; cancelable.
class WebViewLocationEvent : public Event {
public:
    static constexpr const char* LOCATION_CHANGING = "locationChanging";

    explicit WebViewLocationEvent(std::string location)
        : Event(LOCATION_CHANGING, false, true), location_(std::move(location)) {}

    const std::string& location() const { return location_; }

    std::shared_ptr<Event> clone() const override { return std::make_shared<WebViewLocationEvent>(*this); }

private:
    std::string location_;
};

// A page could not be shown; the text ends with the failing location.
class WebViewErrorEvent : public Event {
public:
    static constexpr const char* ERROR = "error";

    explicit WebViewErrorEvent(std::string text) : Event(ERROR, false, true), text_(std::move(text)) {}

    const std::string& text() const { return text_; }

    std::shared_ptr<Event> clone() const override { return std::make_shared<WebViewErrorEvent>(*this); }

private:
    std::string text_;
};

}  // namespace runtime
