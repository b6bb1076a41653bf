#pragma once

#include <memory>
#include <string>

#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Geometry.h"
#include "runtime/web/WebViewEvents.h"

namespace runtime {

// A web page shown above the whole application, in a rectangle of the stage
// given in its pixels (the stage is as large as the window's drawable area).
//
// Events, both cancelable, both dispatched on the main thread:
// - WebViewLocationEvent::LOCATION_CHANGING for each main-frame navigation
//   the page starts (a link it follows, `target="_blank"` ones included, a
//   form, a script), never for the view's own loadURL, a redirect or a
//   subframe. Preventing its default keeps the page where it is.
// - WebViewErrorEvent::ERROR when a page cannot be shown; its text ends with
//   the failing location.
// After dispose() the view shows nothing and sends nothing more.
class IWebView : public EventDispatcher {
public:
    ~IWebView() override = default;

    // Shows the view above the application, or takes it away again.
    virtual void attach() = 0;
    virtual void detach() = 0;
    virtual bool attached() const = 0;

    virtual void setViewPort(const Rectangle& stagePixels) = 0;
    virtual Rectangle viewPort() const = 0;

    // An http(s) address or a file:// address of a page on this machine.
    virtual void loadURL(const std::string& url) = 0;

    virtual void dispose() = 0;
};

// Makes the web views of one run; null when no web view can be shown here
// (then the reason has been traced).
class IWebViewFactory {
public:
    virtual ~IWebViewFactory() = default;
    virtual std::shared_ptr<IWebView> create() = 0;
};

// For where no web view can be shown: it makes none.
class NoWebViewFactory : public IWebViewFactory {
public:
    std::shared_ptr<IWebView> create() override { return nullptr; }
};

}  // namespace runtime
