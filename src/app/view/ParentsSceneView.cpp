/*
 * Shows a web page over a placeholder in the skin and decides where the page's links go. activate
 * listens for the stage's resize event and sends one itself; initView answers it, lets showPage
 * create, place and load the web view, and then stops listening. From then on two handlers sort
 * the web view's events: mail addresses and outside locations go to the system opener, and refused
 * locations are cancelled. destroy undoes this in order: stage listener, web view, then the base.
 */
#include "app/view/ParentsSceneView.h"

#include "app/model/BixNunaConfig.h"
#include "app/utils/ScreenPositioningHelper.h"
#include "app/utils/WebLinkRules.h"
#include "app/view/common/ViewFrameManager.h"
#include "runtime/assets/PackagedFile.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/web/ISystemOpener.h"
#include "runtime/web/IWebView.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/Debug.h"

namespace app {

using utils::Debug;

ParentsSceneView::~ParentsSceneView() = default;

const utils::ClassDescription& ParentsSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<ParentsSceneView>("ParentsSceneView").base<BixNunaBaseView>();
    return table;
}

void ParentsSceneView::activate() {
    BixNunaBaseView::activate();
    // Checked after the base activation, so a view destroyed during it goes no further.
    if (isDestroyed() || !config) return;
    ViewFrameManager::updateFrameView(FRAME_KEY);
    const auto stage = config->applicationStage();
    if (!stage) return;
    stage_ = stage;
    const auto self = std::static_pointer_cast<ParentsSceneView>(shared_from_this());
    // initView is virtual, so a derived view's override is what the stage calls.
    resizeListener_ = stage->addEventListener(runtime::Event::RESIZE, self, &ParentsSceneView::initView);
    runtime::Event resize(runtime::Event::RESIZE);
    // Reaches the listener added just above, and also whatever else listens for a resize on this
    // stage.
    stage->dispatchEvent(resize);
}

void ParentsSceneView::initView(runtime::Event&) {
    const auto bixNuna = bixNunaConfig();
    if (bixNuna) showPage(bixNuna->parentsPageURL, PACKAGED_PAGE);
    // Done even when no page could be shown: later resizes neither retry nor rebuild it.
    stopListeningForResize();
}

void ParentsSceneView::showPage(const std::string& onlineURL, const std::string& packagedPage) {
    const auto bixNuna = bixNunaConfig();
    const auto stage = stage_.lock();
    // An existing web view ends the call here, so a second call can't replace it and leave the
    // first attached.
    if (!bixNuna || !stage || !_sceneSkin || webView_) return;
    const auto placeholder = _sceneSkin->getChildByName(PLACEHOLDER);
    if (!placeholder) {
        Debug::warning(*this, "no ", PLACEHOLDER, " in the skin: the page is not shown");
        return;
    }
    webView_ = bixNuna->webViewFactory ? bixNuna->webViewFactory->create() : nullptr;
    if (!webView_) {
        Debug::warning(*this, "no web view can be shown here: the page is not shown");
        return;
    }
    placeholder->setVisible(false);
    webView_->attach();
    auto port = placeholder->getBounds(stage.get());
    // The width and the top left corner come from the placeholder, in stage coordinates; only the
    // height is stretched. With a full height of 768 and a placeholder at y = 100, it becomes 668.
    port.height = ScreenPositioningHelper::stageFullScreenHeight() - port.y;
    webView_->setViewPort(port);
    if (bixNuna->getConnectedToInternet()) {
        webView_->loadURL(onlineURL);
    } else {
        const auto local = runtime::PackagedFile::url(packagedPage);
        if (local.empty()) Debug::warning(*this, "the packaged page ", packagedPage, " is missing");
        webView_->loadURL(local);
    }
    addWebViewListeners();
}

void ParentsSceneView::addWebViewListeners() {
    if (!webView_) return;
    const auto self = std::static_pointer_cast<ParentsSceneView>(shared_from_this());
    webView_->addEventListener(runtime::WebViewErrorEvent::ERROR, self, &ParentsSceneView::handleErrorEvent);
    webView_->addEventListener(runtime::WebViewLocationEvent::LOCATION_CHANGING, self,
                               &ParentsSceneView::handleLocationChanging);
}

// Each removal must name the same event, object and method as its counterpart in
// addWebViewListeners.
void ParentsSceneView::removeWebViewListeners() {
    if (!webView_) return;
    webView_->removeEventListener(runtime::WebViewErrorEvent::ERROR, this, &ParentsSceneView::handleErrorEvent);
    webView_->removeEventListener(runtime::WebViewLocationEvent::LOCATION_CHANGING, this,
                                  &ParentsSceneView::handleLocationChanging);
}

void ParentsSceneView::handleErrorEvent(runtime::WebViewErrorEvent& event) {
    const auto mail = WebLinkRules::mailAddress(event.text());
    if (!mail) {
        Debug::log(*this, event.text());
        return;
    }
    // Only an error that carries a mail address is cancelled; others are logged and keep their
    // default handling.
    event.preventDefault();
    openWithSystem(*mail);
}

void ParentsSceneView::handleLocationChanging(runtime::WebViewLocationEvent& event) {
    const auto& location = event.location();
    switch (WebLinkRules::route(location)) {
        case WebLinkRules::Route::WebView:
            // Left uncancelled, so the web view follows the link itself.
            return;
        case WebLinkRules::Route::Refused:
            event.preventDefault();
            Debug::log("Web view denied navigate to location:", location);
            return;
        case WebLinkRules::Route::SystemBrowser:
            // When an override answers false, the event is not cancelled and the outside address
            // opens in the web view.
            if (!checkRedirectBehaviourOverride(location)) return;
            event.preventDefault();
            Debug::log("Web view native browser to location:", location);
            openWithSystem(location);
            return;
    }
}

bool ParentsSceneView::checkRedirectBehaviourOverride(const std::string&) { return true; }

bool ParentsSceneView::openWithSystem(const std::string& location) const {
    const auto bixNuna = bixNunaConfig();
    // False when the configuration or the opener is missing, or when the opener reports failure;
    // both handlers ignore the result.
    return bixNuna && bixNuna->systemOpener && bixNuna->systemOpener->open(location);
}

void ParentsSceneView::stopListeningForResize() {
    // The stage is held weakly, so it may be gone by now, and its listeners with it.
    if (const auto stage = stage_.lock()) stage->removeEventListener(runtime::Event::RESIZE, resizeListener_);
    resizeListener_ = {};
}

void ParentsSceneView::deinitView() {
    if (!webView_) return;
    // Listeners go first, so events raised by detaching or disposing no longer reach this view.
    // The final reset makes a repeated call do nothing.
    removeWebViewListeners();
    webView_->detach();
    webView_->dispose();
    webView_.reset();
}

void ParentsSceneView::destroy() {
    if (isDestroyed()) return;
    stopListeningForResize();
    deinitView();
    BixNunaBaseView::destroy();
}

}  // namespace app
