#pragma once

#include <memory>

#include "runtime/display/Sprite.h"

namespace easelkit {

// The pointer shown where a tool draws: a skin that shows its "down" frame
// while drawing and its "up" frame otherwise (frame 1 when a label is
// missing). A skin that is not a clip is left as it is.
class ToolPointer : public runtime::Sprite {
public:
    explicit ToolPointer(std::shared_ptr<runtime::DisplayObject> skin);

    bool isDown() const { return isDown_; }
    void setIsDown(bool down);
    void destroy();

private:
    std::shared_ptr<runtime::DisplayObject> skin_;
    bool isDown_ = false;
};

}  // namespace easelkit
