#pragma once

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace runtime {

// A container with its own vector drawing (beneath its children) and button
// behaviour: in button mode it is in Tab order by default, shows the hand
// cursor (when useHandCursor) and a Space or Enter press while it has the
// focus sends it a click.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() { setClassName("Sprite"); }

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    Rectangle contentBounds(bool includeStrokes) const override { return graphics_.bounds(includeStrokes); }
    bool hitTestContent(const Point& local) const override { return graphics_.hitTest(local); }

protected:
    bool defaultTabEnabled() const override { return buttonMode_; }

private:
    Graphics graphics_{this};
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

}  // namespace runtime
