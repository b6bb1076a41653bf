/*
 * Follows a target by moving the level under a fixed view. Each update measures the target's gap
 * to the centre, turns it into a whole step, moves the container clip by it, corrects the drawing
 * through the holder, sorts the target by depth, and passes the same step to the parallax layers.
 * Nothing moves until trackTarget has given a target and enableUpdate has been called, since
 * updates start disabled.
 */
#include "app/view/scroller_game/camera/CameraView2D.h"

#include <cmath>

#include "app/view/scroller_game/camera/PixelSnap.h"
#include "app/view/scroller_game/camera/TileableSkyBoxLayer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

namespace app {

CameraView2D::CameraView2D(const runtime::Stage& stage, bool sortChildrenByY, double zOffset)
    : centreX_(stage.stageWidth() / 2.0),
      centreY_(stage.stageHeight() / 2.0),
      sortChildrenByY_(sortChildrenByY),
      zOffset_(zOffset) {
    setClassName("CameraView2D");
    containerClip_->setName("containerClip");
    containerAlign_->setName("containerAlign");
    containerAlign_->addChild(containerClip_);
    addChild(containerAlign_);
    zBuffer_.setContainer(containerClip_);
}

CameraView2D::~CameraView2D() = default;

void CameraView2D::trackTarget(std::shared_ptr<runtime::DisplayObject> target, double speed, double xOffset,
                               double yOffset, bool lockX, bool lockY) {
    xOffset_ = xOffset;
    yOffset_ = yOffset;
    lockTrackingX = lockX;
    lockTrackingY = lockY;
    trackSpeed = speed;
    // contains also accepts a target deeper inside the container, which then keeps its parent; the
    // depth sorter, however, works only on a direct child.
    if (target && !containerClip_->contains(target.get())) containerClip_->addChild(target);
    target_ = target;
    zBuffer_.setTrackTarget(std::move(target), zOffset_);
}

void CameraView2D::setBackgroundClip(std::shared_ptr<runtime::MovieClip> clip) {
    backgroundClip_ = std::move(clip);
    if (!backgroundClip_) return;
    backgroundClip_->gotoAndStop(1);
    addChildAt(backgroundClip_, 0);
    animateBackground_ = backgroundClip_->totalFrames() > 1;
}

void CameraView2D::addBackgroundSkyBoxLayer(std::shared_ptr<TileableSkyBoxLayer> layer) {
    addChildAt(layer, 0);
    layers_.push_back(std::move(layer));
}

void CameraView2D::addForegroundSkyBoxLayer(std::shared_ptr<TileableSkyBoxLayer> layer) {
    addChild(layer);
    layers_.push_back(std::move(layer));
}

void CameraView2D::scrollSkyBoxes(double dx, double dy) {
    // Iterates over a copy, so a change to layers_ during the loop cannot invalidate it.
    for (const auto& layer : std::vector(layers_)) layer->update(dx, dy);
}

double CameraView2D::stepToward(double centre, double at) const {
    // With a speed of 0.25, a gap of 10 gives 2.5 and a step of 3, while a gap of -10 gives -2. A
    // gap of 1 gives 0.25 and no step, so the target may come to rest a little off the centre.
    return std::floor((centre - at) * trackSpeed + 0.5);
}

void CameraView2D::update() {
    if (!updateEnabled_ || !target_) return;
    // Where the target is in the exact scroll, without the holder's rounding.
    const runtime::Point p = localToGlobal(containerClip_->matrix().apply({target_->x(), target_->y()}));
    // A locked axis gives a step of 0, which also holds the parallax layers still on that axis.
    const double dx = lockTrackingX ? 0 : stepToward(centreX_, p.x + xOffset_);
    const double dy = lockTrackingY ? 0 : stepToward(centreY_, p.y + yOffset_);
    containerClip_->setX(containerClip_->x() + dx);
    containerClip_->setY(containerClip_->y() + dy);
    alignContainer();
    if (sortChildrenByY_) zBuffer_.sortChildren();
    advanceBackground();
    scrollSkyBoxes(dx, dy);
}

void CameraView2D::alignContainer() {
    const runtime::Point at{containerClip_->x(), containerClip_->y()};
    // The snap is computed in the camera's coordinates and only the difference goes to the holder.
    // At a scale of 1.5 with no offset, a container x of 3 lies at pixel 4.5, is drawn at 5, and
    // so gives the holder an x of about 0.33. Where no snapping is possible the difference is 0.
    const runtime::Point drawn = PixelSnap::placed(*this, at);
    containerAlign_->setX(drawn.x - at.x);
    containerAlign_->setY(drawn.y - at.y);
}

void CameraView2D::advanceBackground() {
    if (!animateBackground_ || !backgroundClip_) return;
    if (backgroundClip_->currentFrame() >= backgroundClip_->totalFrames()) {
        backgroundClip_->gotoAndStop(1);
    } else {
        backgroundClip_->nextFrame();
    }
}

void CameraView2D::reset() {
    containerClip_->removeChildren();
    // The clip may have been given another parent since; it is removed only while it is still this
    // camera's child.
    if (backgroundClip_ && backgroundClip_->parent() == this) removeChild(backgroundClip_);
    backgroundClip_.reset();
    animateBackground_ = false;
    layers_.clear();
}

// Without a target, update returns at once. The sorter loses its container too, which is set only
// in the constructor here, so a later trackTarget does not bring sorting back.
void CameraView2D::destroy() {
    reset();
    zBuffer_.destroy();
    target_.reset();
}

}  // namespace app
