/*
 * Shows WebKitGTK pages in popup windows laid over an SDL window. The factory starts GTK when the
 * first view is asked for and holds its views weakly, so callers own them. Once a frame
 * dispatchPending() places the views again if an SDL event marked the window as changed, then runs
 * pending GLib events, which lets WebKit load pages and report to GtkWebView::Callbacks. Those
 * callbacks turn page navigations and failures into cancelable events for the view's listeners.
 * Disposing of a view cuts its signals before its widgets go, and the factory's destructor
 * disposes of the views still alive.
 */
#include "runtime/web/GtkWebViewFactory.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Trace.h"

namespace runtime {

struct GtkWebView::Impl {
    SDL_Window* window = nullptr;
    GtkWebViewFactory::StageToWindow stageToWindow;
    // Null once dispose() has run; the methods that touch GTK test this or `web` first and then do
    // nothing.
    GtkWidget* popup = nullptr;
    // Owned by the popup as its child, so it goes when the popup is destroyed.
    WebKitWebView* web = nullptr;
    // Kept in stage pixels as given; place() converts it anew each time, because the conversion
    // can change with the window.
    Rectangle port;
    bool attached = false;
    bool loaded = false;
};

struct GtkWebViewFactory::Impl {
    SDL_Window* window = nullptr;
    StageToWindow stageToWindow;
    // Weak, so the factory does not keep a view alive that its caller has dropped.
    std::vector<std::weak_ptr<GtkWebView>> views;
    std::vector<std::string> userScripts;
    // The window moved or changed size since the views were last placed.
    bool windowChanged = false;
    // Once either flag is set, startToolkit() repeats that answer without trying again.
    bool toolkitReady = false;
    bool toolkitFailed = false;

    bool startToolkit();
};

namespace {

// A navigation the page itself starts: a link, a form, a script run by a
// tap, its history. The view's own loads and the loads of subframes come
// without a user gesture as "other"; redirects follow what went before.
bool startedByPage(WebKitNavigationAction* action) {
    // A redirect continues a navigation that was already decided on, so listeners are not asked
    // again at each hop.
    if (webkit_navigation_action_is_redirect(action)) return false;
    // Links, forms and history have types of their own; a navigation of type OTHER counts only
    // when a user gesture led to it.
    return webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_OTHER ||
           webkit_navigation_action_is_user_gesture(action);
}

// A load that stopped because it was cancelled or replaced: no error.
bool interrupted(const GError* error) {
    // Ignoring a navigation in decidePolicy() ends it with the policy error; without this test a
    // prevented link would reach listeners as a failed page.
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
}

// Rounds to the nearest pixel, halves away from zero: 10.4 gives 10, 10.5 gives 11 and -0.5 gives
// -1.
int pixels(double value) { return static_cast<int>(std::lround(value)); }

// SDL ignores what an event watch returns, so each path gives 0. The watch only sets a flag and
// leaves the GTK work to dispatchPending().
int SDLCALL onWindowEvent(void* data, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 0;
    const auto kind = event->window.event;
    if (kind != SDL_WINDOWEVENT_MOVED && kind != SDL_WINDOWEVENT_SIZE_CHANGED) return 0;
    auto& factory = *static_cast<GtkWebViewFactory::Impl*>(data);
    // Placed on the next frame, once the shell has fitted the stage anew.
    if (event->window.windowID == SDL_GetWindowID(factory.window)) factory.windowChanged = true;
    return 0;
}

}  // namespace

// ---- the view -------------------------------------------------------------

struct GtkWebView::Callbacks {
    static gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data);
    static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError* error, gpointer data);
    static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data);
};

// The signal handlers get a plain `this`, which holds no reference to the view, so dispose() must
// disconnect them before the view goes away.
GtkWebView::GtkWebView(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->popup = gtk_window_new(GTK_WINDOW_POPUP);
    // Neither a click on the page nor showing the popup may take the keyboard from the SDL window.
    gtk_window_set_accept_focus(GTK_WINDOW(impl_->popup), FALSE);
    gtk_window_set_focus_on_map(GTK_WINDOW(impl_->popup), FALSE);
    impl_->web = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_container_add(GTK_CONTAINER(impl_->popup), GTK_WIDGET(impl_->web));
    g_signal_connect(impl_->web, "decide-policy", G_CALLBACK(Callbacks::decidePolicy), this);
    g_signal_connect(impl_->web, "load-failed", G_CALLBACK(Callbacks::loadFailed), this);
    g_signal_connect(impl_->web, "load-changed", G_CALLBACK(Callbacks::loadChanged), this);
}

// Does nothing more when the view was disposed of before.
GtkWebView::~GtkWebView() { dispose(); }

void GtkWebView::attach() {
    if (!impl_->popup || impl_->attached) return;
    impl_->attached = true;
    // Placed before it is shown, so the popup does not appear first at an outdated position.
    place();
    gtk_widget_show_all(impl_->popup);
    // The window keeps the keyboard, also where no window manager gives it.
    SDL_SetWindowInputFocus(impl_->window);
}

void GtkWebView::detach() {
    if (!impl_->popup || !impl_->attached) return;
    impl_->attached = false;
    gtk_widget_hide(impl_->popup);
}

bool GtkWebView::attached() const { return impl_->attached; }

void GtkWebView::setViewPort(const Rectangle& stagePixels) {
    impl_->port = stagePixels;
    place();
}

Rectangle GtkWebView::viewPort() const { return impl_->port; }

// Converts the view port to window coordinates, then adds the window's position on the screen,
// since a popup is placed in screen coordinates. With the window at x 100 and an area at x 20.4,
// the popup goes to x 120. Without a conversion function the view port is used as it is.
void GtkWebView::place() {
    if (!impl_->popup) return;
    const Rectangle area = impl_->stageToWindow ? impl_->stageToWindow(impl_->port) : impl_->port;
    int windowX = 0, windowY = 0;
    SDL_GetWindowPosition(impl_->window, &windowX, &windowY);
    // GTK needs a size of at least 1, so an empty view port still gives a popup of one pixel.
    const int width = std::max(1, pixels(area.width)), height = std::max(1, pixels(area.height));
    // The size request is a lower limit for the popup, so it changes together with the size; an
    // old, larger request would keep the popup from shrinking.
    gtk_widget_set_size_request(impl_->popup, width, height);
    gtk_window_resize(GTK_WINDOW(impl_->popup), width, height);
    gtk_window_move(GTK_WINDOW(impl_->popup), windowX + pixels(area.x), windowY + pixels(area.y));
}

void GtkWebView::loadURL(const std::string& url) {
    if (!impl_->web) return;
    // Reset here already, so that loaded() does not answer for the former page until WebKit
    // reports the new load.
    impl_->loaded = false;
    webkit_web_view_load_uri(impl_->web, url.c_str());
}

void GtkWebView::addUserScripts(const std::vector<std::string>& scripts) {
    if (!impl_->web) return;
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(impl_->web);
    for (const auto& script : scripts) {
        // The two null lists set no limit on addresses, so the script runs in the top frame of
        // every page.
        WebKitUserScript* user = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, user);
        // The content manager holds its own reference; this gives up the one from
        // webkit_user_script_new().
        webkit_user_script_unref(user);
    }
}

std::string GtkWebView::title() const {
    // WebKit gives null while there is no title, and a std::string must not be built from null.
    const char* title = impl_->web ? webkit_web_view_get_title(impl_->web) : nullptr;
    return title ? title : "";
}

std::string GtkWebView::currentURL() const {
    const char* uri = impl_->web ? webkit_web_view_get_uri(impl_->web) : nullptr;
    return uri ? uri : "";
}

bool GtkWebView::loaded() const { return impl_->loaded; }

// Safe to call twice: the null popup marks a disposed view. The handlers are disconnected first,
// so destroying the widgets cannot call back into this view.
void GtkWebView::dispose() {
    if (!impl_->popup) return;
    g_signal_handlers_disconnect_by_data(impl_->web, this);
    gtk_widget_destroy(impl_->popup);
    impl_->popup = nullptr;
    impl_->web = nullptr;
    impl_->attached = false;
    removeAllEventListeners();
}

// Returns TRUE when the decision was made here and FALSE to leave it to WebKit. Navigations the
// page did not start pass at once; the others go to the listeners first, and their answer decides.
gboolean GtkWebView::Callbacks::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer data) {
    // This must come before the cast below, because a response decision is not a navigation
    // decision.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    if (!newWindow && !startedByPage(action)) {
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    const std::string location = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    auto& view = *static_cast<GtkWebView*>(data);
    const auto alive = view.shared_from_this();  // a listener may dispose of it
    WebViewLocationEvent event(location);
    view.dispatchEvent(event);
    // A listener may have detached or disposed of the view, and then the navigation is dropped
    // even if nobody prevented it.
    if (event.isDefaultPrevented() || !view.attached()) {
        webkit_policy_decision_ignore(decision);
    } else if (newWindow) {
        // No second window: the page goes there in this one.
        webkit_policy_decision_ignore(decision);
        // This load comes back to decidePolicy() as the view's own, so listeners are not asked a
        // second time.
        view.loadURL(location);
    } else {
        webkit_policy_decision_use(decision);
    }
    return TRUE;
}

gboolean GtkWebView::Callbacks::loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError* error, gpointer data) {
    if (interrupted(error)) return FALSE;
    auto& view = *static_cast<GtkWebView*>(data);
    // Keeps the view alive through the dispatch, should a listener drop the last reference to it.
    const auto alive = view.shared_from_this();
    WebViewErrorEvent event(std::string(error->message) + " " + (failingUri ? failingUri : ""));
    view.dispatchEvent(event);
    // Handled: the page stays as it was instead of showing an error page.
    return event.isDefaultPrevented() ? TRUE : FALSE;
}

void GtkWebView::Callbacks::loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto& view = *static_cast<GtkWebView*>(data);
    if (event == WEBKIT_LOAD_STARTED) view.impl_->loaded = false;
    if (event == WEBKIT_LOAD_FINISHED) view.impl_->loaded = true;
}

// ---- the factory ----------------------------------------------------------

std::shared_ptr<GtkWebViewFactory> GtkWebViewFactory::open(SDL_Window* window, StageToWindow stageToWindow) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of `info`, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        Trace::write("web view: not available, the window is not on X11");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->stageToWindow = std::move(stageToWindow);
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<GtkWebViewFactory>(new GtkWebViewFactory(std::move(impl)));
}

// GTK starts with the first web view, on the display SDL uses. It cannot
// move to another display later, so a factory on another display makes no
// views.
bool GtkWebViewFactory::Impl::startToolkit() {
    if (toolkitReady) return true;
    if (toolkitFailed) return false;
    const char* wanted = SDL_getenv("DISPLAY");
    if (GdkDisplay* current = gdk_display_get_default()) {
        // GTK is already running, so its display must have the very name in DISPLAY; with DISPLAY
        // unset the answer is no.
        toolkitReady = wanted && std::string(gdk_display_get_name(current)) == wanted;
    } else {
        // The application formats its own numbers; GTK leaves the locale alone.
        gtk_disable_setlocale();
        // This and the locale call take effect only before GTK is initialised.
        gdk_set_allowed_backends("x11");
        toolkitReady = gtk_init_check(nullptr, nullptr);
    }
    toolkitFailed = !toolkitReady;
    if (toolkitFailed) Trace::write("web view: not available, GTK cannot open the display");
    return toolkitReady;
}

GtkWebViewFactory::GtkWebViewFactory(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    // The watch holds the address of the Impl, which stays the same for the factory's whole life.
    SDL_AddEventWatch(onWindowEvent, impl_.get());
}

GtkWebViewFactory::~GtkWebViewFactory() {
    // Removed first, so that no SDL event reaches the Impl while it is being torn down.
    SDL_DelEventWatch(onWindowEvent, impl_.get());
    for (const auto& weak : impl_->views)
        if (const auto view = weak.lock()) view->dispose();
}

std::shared_ptr<IWebView> GtkWebViewFactory::create() {
    if (!impl_->startToolkit()) return nullptr;
    auto viewImpl = std::make_unique<GtkWebView::Impl>();
    viewImpl->window = impl_->window;
    viewImpl->stageToWindow = impl_->stageToWindow;
    // The view must belong to a shared_ptr, because its callbacks call shared_from_this().
    auto view = std::make_shared<GtkWebView>(std::move(viewImpl));
    // Added before the caller can load anything, so the first page runs them too. Scripts added to
    // the factory later do not reach this view.
    view->addUserScripts(impl_->userScripts);
    // Dropped views are cleared out here, so the list does not grow with every view ever made.
    std::erase_if(impl_->views, [](const auto& weak) { return weak.expired(); });
    impl_->views.push_back(view);
    return view;
}

void GtkWebViewFactory::addUserScript(const std::string& script) { impl_->userScripts.push_back(script); }

void GtkWebViewFactory::clearUserScripts() { impl_->userScripts.clear(); }

int GtkWebViewFactory::dispatchPending() {
    if (!impl_->toolkitReady) return 0;
    // Reads and clears the flag in one step, so several window events between two frames cost one
    // placement.
    if (std::exchange(impl_->windowChanged, false)) {
        for (const auto& weak : impl_->views)
            if (const auto view = weak.lock()) view->place();
    }
    int count = 0;
    // Events beyond the limit wait for the next frame, so a busy page cannot hold up the
    // application's loop.
    while (count < MAX_EVENTS_PER_FRAME && g_main_context_pending(nullptr)) {
        g_main_context_iteration(nullptr, FALSE);
        ++count;
    }
    return count;
}

}  // namespace runtime
