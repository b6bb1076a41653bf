#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/geom/Geometry.h"
#include "runtime/web/IWebView.h"

struct SDL_Window;

namespace runtime {

// Web views on WebKitGTK, each in a borderless override-redirect popup laid
// over the SDL window (X11 only). A popup stays on top without a window
// manager, never takes the keyboard (the SDL window keeps it, so Escape
// still reaches the application) and follows the window when it moves or
// changes size.
//
// Everything runs on the main thread: the shell calls dispatchPending()
// once a frame, which runs the GLib events pending at that moment, never
// waiting for more.
class GtkWebViewFactory : public IWebViewFactory {
public:
    // The largest number of GLib events one frame dispatches.
    static constexpr int MAX_EVENTS_PER_FRAME = 500;

    // Stage pixels to the SDL window's coordinates.
    using StageToWindow = std::function<Rectangle(const Rectangle& stagePixels)>;

    // Null, with the reason traced, when the window is not on X11. GTK
    // starts with the first view; when it cannot, create() gives null and
    // the reason is traced.
    static std::shared_ptr<GtkWebViewFactory> open(SDL_Window* window, StageToWindow stageToWindow);

    ~GtkWebViewFactory() override;
    GtkWebViewFactory(const GtkWebViewFactory&) = delete;
    GtkWebViewFactory& operator=(const GtkWebViewFactory&) = delete;

    std::shared_ptr<IWebView> create() override;

    // Scripts that every view made from now on runs in each page it shows,
    // once the page's document is read (for tools and tests that drive a
    // page; the page runs them, so no script result comes back here).
    void addUserScript(const std::string& script);
    void clearUserScripts();

    // Places the views again when the window moved or changed size, then
    // runs the GLib events pending now, at most MAX_EVENTS_PER_FRAME;
    // returns how many ran.
    int dispatchPending();

    struct Impl;

private:
    explicit GtkWebViewFactory(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

// The web view the factory makes.
class GtkWebView : public IWebView, public std::enable_shared_from_this<GtkWebView> {
public:
    struct Impl;

    explicit GtkWebView(std::unique_ptr<Impl> impl);
    ~GtkWebView() override;
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    void attach() override;
    void detach() override;
    bool attached() const override;
    void setViewPort(const Rectangle& stagePixels) override;
    Rectangle viewPort() const override;
    void loadURL(const std::string& url) override;
    void dispose() override;

    // Each page this view shows runs them (GtkWebViewFactory::addUserScript).
    void addUserScripts(const std::vector<std::string>& scripts);
    // The title of the page shown now; empty while there is none.
    std::string title() const;
    // The address the page shows now; empty before the first load.
    std::string currentURL() const;
    // The page finished loading (its last load, or the first one).
    bool loaded() const;
    // Moves the popup to where the view port lies over the window now.
    void place();

private:
    struct Callbacks;

    std::unique_ptr<Impl> impl_;
};

}  // namespace runtime
