#pragma once

#include <memory>
#include <vector>

#include "app/view/scroller_game/camera/ZBuffer.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class MovieClip;
class Stage;
}  // namespace runtime

namespace app {

class TileableSkyBoxLayer;

// The container a side-scroller level is seen through. The level lives in
// the container clip, which each update moves so that the tracked target
// drifts toward the centre of the stage less the offsets, closing
// `trackSpeed` of the gap per update. The gap is measured in stage pixels
// (the centre is half the stage's size when the camera is made) and the
// step applied in the level's units, so on a scaled stage the target rests
// at a different level x than on an unscaled one.
//
// Children, bottom to top: background layers (each added below the
// others), the background clip, the container clip (inside a holder that
// shifts it by the fraction of a pixel that puts it on whole device
// pixels; its own position stays exact), foreground layers.
class CameraView2D : public runtime::Sprite, public cranix::IUpdatable, public cranix::IDestroyable {
public:
    static constexpr int LAYER_FOREGROUND = 0;
    static constexpr int LAYER_BACKGROUND = 1;

    explicit CameraView2D(const runtime::Stage& stage, bool sortChildrenByY = true, double zOffset = 0);
    ~CameraView2D() override;

    double trackSpeed = 0;

    // Puts the target into the container clip unless it lies inside it
    // already, and hands it to the depth sorter.
    void trackTarget(std::shared_ptr<runtime::DisplayObject> target, double speed, double xOffset = 0,
                     double yOffset = 0, bool lockX = false, bool lockY = false);
    // Shown at its frame 1 as the bottom child; one with more frames steps
    // one frame per update, from its last back to its first.
    void setBackgroundClip(std::shared_ptr<runtime::MovieClip> clip);
    void addBackgroundSkyBoxLayer(std::shared_ptr<TileableSkyBoxLayer> layer);
    void addForegroundSkyBoxLayer(std::shared_ptr<TileableSkyBoxLayer> layer);
    // Every layer's update, in the order they were added.
    void scrollSkyBoxes(double dx, double dy);

    void update() override;
    void enableUpdate() override { updateEnabled_ = true; }
    void disableUpdate() override { updateEnabled_ = false; }
    bool updateEnabled() const override { return updateEnabled_; }

    const std::shared_ptr<runtime::Sprite>& containerClip() const { return containerClip_; }
    ZBuffer& zBuffer() { return zBuffer_; }
    bool lockTrackingX = false;
    bool lockTrackingY = false;
    bool sortChildrenByY() const { return sortChildrenByY_; }
    double zOffset() const { return zOffset_; }

    // Empties the container clip, removes the background clip and forgets
    // the layers (they stay displayed).
    void reset();
    void destroy() override;

private:
    // The whole number nearest to the gap times the speed, halves upward.
    double stepToward(double centre, double at) const;
    void advanceBackground();

    void alignContainer();

    std::shared_ptr<runtime::Sprite> containerAlign_ = std::make_shared<runtime::Sprite>();
    std::shared_ptr<runtime::Sprite> containerClip_ = std::make_shared<runtime::Sprite>();
    ZBuffer zBuffer_;
    std::shared_ptr<runtime::DisplayObject> target_;
    double xOffset_ = 0;
    double yOffset_ = 0;
    double centreX_;
    double centreY_;
    std::shared_ptr<runtime::MovieClip> backgroundClip_;
    bool animateBackground_ = false;
    bool sortChildrenByY_;
    double zOffset_;
    std::vector<std::shared_ptr<TileableSkyBoxLayer>> layers_;
    bool updateEnabled_ = false;
};

}  // namespace app
