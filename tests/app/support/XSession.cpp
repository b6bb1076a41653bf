#include "app/support/XSession.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>

namespace testsupport {

namespace {
Display* x(void* display) { return static_cast<Display*>(display); }
}  // namespace

XSession::XSession(const std::string& displayName) : display_(XOpenDisplay(displayName.c_str())) {}

XSession::~XSession() {
    if (display_) XCloseDisplay(x(display_));
}

std::vector<XRect> XSession::popups() const {
    std::vector<XRect> found;
    Window root = DefaultRootWindow(x(display_)), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x(display_), root, &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(x(display_), children[i], &a) && a.override_redirect && a.map_state == IsViewable)
            found.push_back({a.x, a.y, a.width, a.height});
    }
    if (children) XFree(children);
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

void XSession::pressEscape() const {
    const KeyCode code = XKeysymToKeycode(x(display_), XK_Escape);
    XTestFakeKeyEvent(x(display_), code, True, CurrentTime);
    XTestFakeKeyEvent(x(display_), code, False, CurrentTime);
    XFlush(x(display_));
}

}  // namespace testsupport
