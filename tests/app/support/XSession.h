#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct XRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const XRect&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const XRect& r) {
    return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}

// A test's own connection to an X server (Xlib stays out of this header:
// its macros clash with ordinary names).
class XSession {
public:
    explicit XSession(const std::string& displayName);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool open() const { return display_ != nullptr; }
    // The mapped override-redirect windows on the root, in stacking order.
    std::vector<XRect> popups() const;
    // What the screen shows, from its top-left corner, as a PNG.
    void shoot(const std::string& path, int width, int height) const;
    // Through XTest, as a user's mouse and keyboard would.
    void movePointer(int x, int y) const;
    void pressEscape() const;
    // The left button pressed and released at x, y.
    void click(int x, int y) const;

private:
    void* display_;
};

}  // namespace testsupport
