/*
 * Works out a uniform scale and a centring offset for the logical stage once, in the constructor,
 * and afterwards only hands them on: to a container, to a resize listener and to the shared
 * positioning record. That record stays unset until publish() is called.
 */
#include "app/utils/ScreenScaler.h"

#include <cmath>

#include "app/utils/IFullScreenHelper.h"
#include "app/utils/ScreenPositioningHelper.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"

namespace app {

ScreenScaler::ScreenScaler(int stageW, int stageH)
    : stageW_(stageW),
      stageH_(stageH),
      closestAspect_(ScreenPositioningHelper::calcClosestAspect(double(stageW) / stageH)),
      favourWidth_(closestAspect_ != ScreenPositioningHelper::ASPECT_16x9) {
    if (stageW <= 0 || stageH <= 0) return;  // nothing to fit into: scale 1 at the origin
    const double W = stageW;
    const double H = stageH;
    // A 1920 x 1080 screen scales by 1080 / 440, about 2.45, giving x of about 76.4 and y of 0;
    // 1024 x 768 scales by 1024 / 720, about 1.42, giving x of 0 and y of about 71.1.
    scaleFactor_ = favourWidth_ ? 1 / (WIDTH / W) : 1 / (HEIGHT / H);
    if (std::isnan(scaleFactor_)) scaleFactor_ = 1;
    x_ = W / 2 - WIDTH / 2 * scaleFactor_;
    y_ = H / 2 - HEIGHT / 2 * scaleFactor_;
}

ScreenScaler::ScreenScaler(const IFullScreenHelper& measurement)
    : ScreenScaler(measurement.get_stageW(), measurement.get_stageH()) {}

void ScreenScaler::apply(runtime::DisplayObject& container) const {
    container.setScaleX(scaleFactor_);
    container.setScaleY(scaleFactor_);
    container.setX(x_);
    container.setY(y_);
}

runtime::ListenerKey ScreenScaler::applyOnResize(runtime::Stage& stage,
                                                 const std::shared_ptr<runtime::DisplayObject>& container) const {
    apply(*container);
    // The listener holds its own copy of the scaler, so it may outlive this object, and only a
    // weak pointer, so it does not keep the container alive.
    return stage.addEventListener(runtime::Event::RESIZE,
                                  [scaler = *this, weak = std::weak_ptr(container)](runtime::Event&) {
                                      if (auto alive = weak.lock()) scaler.apply(*alive);
                                  });
}

void ScreenScaler::publish() const {
    ScreenPositioningHelper::init(WIDTH, HEIGHT, stageW_, stageH_, scaleFactor_);
}

}  // namespace app
