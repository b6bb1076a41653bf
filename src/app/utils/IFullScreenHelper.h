#pragma once

namespace runtime {
class Stage;
}

namespace app {

// Puts the display into full screen and measures it once. The width is the
// longer side; both are whole device pixels.
class IFullScreenHelper {
public:
    virtual ~IFullScreenHelper() = default;

    virtual void init(runtime::Stage& stage) = 0;
    virtual int get_stageW() const = 0;
    virtual int get_stageH() const = 0;
};

}  // namespace app
