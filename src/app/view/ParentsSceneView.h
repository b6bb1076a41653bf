#pragma once

#include <memory>
#include <string>

#include "app/view/BixNunaBaseView.h"
#include "runtime/core/Signal.h"

namespace runtime {
class Event;
class IWebView;
class Stage;
class WebViewErrorEvent;
class WebViewLocationEvent;
}  // namespace runtime

namespace app {

// The parents' page: a web page in an embedded web view over the skin's
// "webViewPlaceholder", reaching down to the bottom of the screen; the
// configured page when the device is online, the packaged one when not.
// Links the page follows go by the link rules of handleLocationChanging;
// mail links arrive as errors and go to the system's mail program.
class ParentsSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.ParentsSceneView";
    static constexpr const char* FRAME_KEY = "WEBVIEW";
    static constexpr const char* PLACEHOLDER = "webViewPlaceholder";
    static constexpr const char* PACKAGED_PAGE = "parents.html";

    using BixNunaBaseView::BixNunaBaseView;
    ~ParentsSceneView() override;

    static const utils::ClassDescription& typeDescription();

    // The base activation, the web view frame, then initView through the
    // stage's resize notification, before activation ends.
    void activate() override;
    void destroy() override;

    // The web view of the page; null before activation and after destroy.
    const std::shared_ptr<runtime::IWebView>& webView() const { return webView_; }

protected:
    // Builds and loads the web view, once per activation.
    virtual void initView(runtime::Event& event);
    // initView's work with the page's two addresses.
    void showPage(const std::string& onlineURL, const std::string& packagedPage);
    void addWebViewListeners();
    void removeWebViewListeners();
    void handleErrorEvent(runtime::WebViewErrorEvent& event);
    void handleLocationChanging(runtime::WebViewLocationEvent& event);
    // Whether an outside web address goes to the system browser.
    virtual bool checkRedirectBehaviourOverride(const std::string& location);
    void deinitView();
    void stopListeningForResize();

private:
    bool openWithSystem(const std::string& location) const;

    std::shared_ptr<runtime::IWebView> webView_;
    std::weak_ptr<runtime::Stage> stage_;
    runtime::ListenerKey resizeListener_;
};

}  // namespace app
