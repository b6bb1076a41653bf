/*
 * Watches and drives an X server for tests over a connection of its own: it lists popup windows,
 * saves the screen as a PNG and sends pointer, button and key events through XTest. The connection
 * is stored as an untyped pointer, which x() casts back wherever Xlib needs it. Callers must check
 * open() before using the other methods. Input is flushed but not waited for, so a test has to
 * allow time for its effect.
 */
#include "app/support/XSession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>

namespace testsupport {

namespace {
Display* x(void* display) { return static_cast<Display*>(display); }
}  // namespace

// XOpenDisplay gives null on failure, which open() reports; nothing is thrown.
XSession::XSession(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {}

XSession::~XSession() {
    if (display_) XCloseDisplay(x(display_));
}

namespace {

// The mapped children of the root whose override-redirect flag is `popup`.
std::vector<std::pair<Window, XRect>> topLevels(Display* display, bool popup) {
    std::vector<std::pair<Window, XRect>> found;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    // Children come back bottom to top, and the result keeps that order. A failed query gives an
    // empty list.
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && bool(a.override_redirect) == popup &&
            a.map_state == IsViewable)
            found.push_back({children[i], {a.x, a.y, a.width, a.height}});
    }
    // Xlib allocates the child array and the caller must free it; it is null when there are no
    // children.
    if (children) XFree(children);
    return found;
}

}  // namespace

std::vector<XRect> XSession::popups() const {
    std::vector<XRect> found;
    for (const auto& [window, rect] : topLevels(x(display_), true)) found.push_back(rect);
    return found;
}

void XSession::shoot(const std::string& path, int width, int height) const {
    const int screen = DefaultScreen(x(display_));
    cairo_surface_t* root = cairo_xlib_surface_create(x(display_), DefaultRootWindow(x(display_)),
                                                      DefaultVisual(x(display_), screen), width, height);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, root, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(image, path.c_str());
    cairo_surface_destroy(image);
    cairo_surface_destroy(root);
}

void XSession::movePointer(int px, int py) const {
    XTestFakeMotionEvent(x(display_), DefaultScreen(x(display_)), px, py, CurrentTime);
    XFlush(x(display_));
}

// XTest takes keycodes, so the keysym is looked up in the server's mapping first. Without the
// release the key would stay held down.
void XSession::pressEscape() const {
    const KeyCode code = XKeysymToKeycode(x(display_), XK_Escape);
    XTestFakeKeyEvent(x(display_), code, True, CurrentTime);
    XTestFakeKeyEvent(x(display_), code, False, CurrentTime);
    XFlush(x(display_));
}

}  // namespace testsupport

namespace testsupport {

void XSession::click(int px, int py) const {
    // The button events carry no position, so the pointer has to be moved first.
    movePointer(px, py);
    XTestFakeButtonEvent(x(display_), 1, True, CurrentTime);
    XTestFakeButtonEvent(x(display_), 1, False, CurrentTime);
    XFlush(x(display_));
}

}  // namespace testsupport
