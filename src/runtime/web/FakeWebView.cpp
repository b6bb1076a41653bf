/*
 * Records the URLs loaded and plays the page's part: followLink() and fail() dispatch an event,
 * and a listener that prevents its default turns the answer to false. Once disposed, the view
 * records and dispatches nothing.
 */
#include "runtime/web/FakeWebView.h"

namespace runtime {

void FakeWebView::loadURL(const std::string& url) {
    if (!disposed_) loads_.push_back(url);
}

void FakeWebView::dispose() {
    disposed_ = true;
    attached_ = false;
}

bool FakeWebView::followLink(const std::string& location) {
    if (disposed_) return false;
    WebViewLocationEvent event(location);
    dispatchEvent(event);
    if (event.isDefaultPrevented()) return false;
    // Recorded only after the listeners have let it pass.
    loads_.push_back(location);
    return true;
}

bool FakeWebView::fail(const std::string& text) {
    if (disposed_) return false;
    WebViewErrorEvent event(text);
    dispatchEvent(event);
    return !event.isDefaultPrevented();
}

std::shared_ptr<IWebView> FakeWebViewFactory::create() {
    made_.push_back(std::make_shared<FakeWebView>());
    return made_.back();
}

}  // namespace runtime
