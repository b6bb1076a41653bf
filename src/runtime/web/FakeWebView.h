#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/web/IWebView.h"

namespace runtime {

// A web view for tests and the headless runner: it shows nothing, records
// what it is asked to do and sends the events a test makes the page raise.
class FakeWebView : public IWebView {
public:
    void attach() override { attached_ = true; }
    void detach() override { attached_ = false; }
    bool attached() const override { return attached_; }
    void setViewPort(const Rectangle& stagePixels) override { viewPort_ = stagePixels; }
    Rectangle viewPort() const override { return viewPort_; }
    void loadURL(const std::string& url) override;
    void dispose() override;

    // The page follows a link to `location`: true when the view goes there
    // (nobody prevented the location-changing event's default).
    bool followLink(const std::string& location);
    // The page fails with `text`: true when nobody prevented the default.
    bool fail(const std::string& text);

    // Every address loaded, the view's own and the links it went to.
    const std::vector<std::string>& loads() const { return loads_; }
    bool disposed() const { return disposed_; }

private:
    bool attached_ = false;
    bool disposed_ = false;
    Rectangle viewPort_;
    std::vector<std::string> loads_;
};

// Makes fake web views and keeps every one it made, for a test to inspect.
class FakeWebViewFactory : public IWebViewFactory {
public:
    std::shared_ptr<IWebView> create() override;

    const std::vector<std::shared_ptr<FakeWebView>>& made() const { return made_; }
    // The view made last, or null.
    std::shared_ptr<FakeWebView> last() const { return made_.empty() ? nullptr : made_.back(); }

private:
    std::vector<std::shared_ptr<FakeWebView>> made_;
};

}  // namespace runtime
