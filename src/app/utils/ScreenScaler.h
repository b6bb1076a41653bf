#pragma once

#include <memory>

#include "runtime/core/Signal.h"

namespace runtime {
class DisplayObject;
class Stage;
}  // namespace runtime

namespace app {

class IFullScreenHelper;

// Places the 720 by 440 logical stage on a screen measured once: scaled to
// the screen's height on a 16:9 screen (bands left and right), to its width
// otherwise (bands above and below), and centred. The placement depends only
// on the measurement, so re-applying it after a resize changes nothing.
//
// A measurement of 0 in either direction gives scale 1 at the origin rather
// than an invisible stage.
class ScreenScaler {
public:
    static constexpr double WIDTH = 720;
    static constexpr double HEIGHT = 440;

    ScreenScaler(int stageW, int stageH);
    explicit ScreenScaler(const IFullScreenHelper& measurement);

    int stageW() const { return stageW_; }
    int stageH() const { return stageH_; }
    // The closest standard aspect of the measurement.
    double closestAspect() const { return closestAspect_; }
    // True when the scale follows the width (every aspect but 16:9).
    bool favourWidth() const { return favourWidth_; }
    double scaleFactor() const { return scaleFactor_; }
    double x() const { return x_; }
    double y() const { return y_; }

    // Scales and places the container.
    void apply(runtime::DisplayObject& container) const;
    // Applies now and on every resize of the stage while the container lives.
    runtime::ListenerKey applyOnResize(runtime::Stage& stage,
                                       const std::shared_ptr<runtime::DisplayObject>& container) const;
    // Hands the geometry to ScreenPositioningHelper, which reports it.
    void publish() const;

private:
    int stageW_;
    int stageH_;
    double closestAspect_;
    bool favourWidth_;
    double scaleFactor_ = 1;
    double x_ = 0;
    double y_ = 0;
};

}  // namespace app
