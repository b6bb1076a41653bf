#pragma once

#include <deque>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/view/bungee_vine/bungee_manager/verlet/VerletPoint.h"
#include "app/view/bungee_vine/interfaces/IBungeeManager.h"

namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class MovieClip;
class Shape;
}  // namespace runtime

namespace easelkit {
class EaselKitCanvas;
}

namespace app {

class BungeeDrawManager;
class BungeePaintTool;
class BungeePaletteZone;
struct BungeeSignalsBundle;

// One character on a verlet vine: 56 rope points from a fixed anchor, 3
// apart, and a body triangle under the last one. It drags the character
// after a touch, dips its brush into the nearest pot in reach, and after a
// release swings it while its draw manager paints at the brush's paint
// marker, until the swing dies down. The rope lives in the character
// container's coordinates (the container sits at the skin's origin);
// touches, pots and the paint marker are on the stage.
//
// A broken character skin (a pose without "paintDipClip", a brush tip
// without a pot's colour label) is traced and skipped.
class BungeeManagerVerlet : public IBungeeManager {
public:
    static constexpr double gravity = 1;
    static constexpr double stickDistance = 3;
    static constexpr int numPoints = 56;
    static constexpr int relaxResolve = 20;
    // A pot is in reach below this squared stage distance from the paint marker.
    static constexpr double REACH_SQUARED = 5000;
    static constexpr int RELEASE_FRAMES = 50;
    static constexpr int PAINT_MARKER_PERIOD = 30;
    static constexpr double FAST_SWING = 80;
    static constexpr double VINE_WIDTH = 6;
    static constexpr uint32_t VINE_COLOUR = 0xE04C40;

    struct Parts {
        std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin;
        std::shared_ptr<runtime::DisplayObject> anchor;
        std::shared_ptr<runtime::MovieClip> character;
        std::shared_ptr<runtime::DisplayObjectContainer> characterContainer;
        std::shared_ptr<BungeeDrawManager> drawManager;
        std::shared_ptr<BungeePaintTool> tool;
        std::shared_ptr<easelkit::EaselKitCanvas> canvas;
        std::shared_ptr<BungeeSignalsBundle> signals;
        Pots pots;
        double yLimit = 0;
    };

    // Throws std::invalid_argument when a part is missing or the skin lacks
    // "paletteContainer", "windowDoorOverlay" or "canvasContainer".
    explicit BungeeManagerVerlet(Parts parts);

    void update() override;
    void trackPosition(double stageX, double stageY) override;
    runtime::Point charPos() const override;
    int state() const override { return state_; }
    void release() override;
    void setState(int state) override;
    double yLimit() const override { return parts_.yLimit; }
    void setPaletteZones(Pots pots) override { parts_.pots = std::move(pots); }
    const Pots& paletteZones() const { return parts_.pots; }
    void destroy() override;

    const VerletPoint& anchorPoint() const { return points_.front(); }
    const VerletPoint& lastPoint() const { return points_[numPoints - 1]; }
    const VerletPoint& armPoint1() const { return points_[numPoints]; }
    const VerletPoint& armPoint2() const { return points_[numPoints + 1]; }
    const std::deque<VerletPoint>& points() const { return points_; }
    size_t numSticks() const { return sticks_.size(); }
    const std::shared_ptr<BungeePaletteZone>& currentPot() const { return currentPot_; }
    int paintMarkCounter() const { return paintMarkCounter_; }
    bool up() const { return up_; }
    int releaseAnimCounter() const { return releaseAnimCounter_; }
    const std::deque<double>& speedCollection() const { return speedCollection_; }
    const std::shared_ptr<runtime::Shape>& vineLayer() const { return vine_; }

protected:
    void refreshBrushTip();

private:
    void buildRope();
    void integrate();
    void relax();
    void track();
    void paint();
    void hang();
    void dipInto(const std::shared_ptr<BungeePaletteZone>& pot);
    std::shared_ptr<BungeePaletteZone> nearestPotInReach(const runtime::Point& marker) const;
    void followLastPoint();
    void drawVine();
    void drawStraightVine();
    void restTest(double speed);
    void moveOverlayAboveCanvas();
    void swapWithPalette(bool bringAbove);
    std::shared_ptr<runtime::MovieClip> paintDipClip() const;
    void traceOnce(const std::string& what) const;
    std::optional<runtime::Point> paintMarkerOnStage() const;
    runtime::Point containerToStage(const runtime::Point& p) const;
    double ropeDirection() const;
    double bodyAngle() const;
    void showFrame(const char* label);

    Parts parts_;
    std::shared_ptr<runtime::DisplayObjectContainer> palette_;
    std::shared_ptr<runtime::DisplayObject> overlay_;
    std::shared_ptr<runtime::DisplayObject> canvasContainer_;
    std::shared_ptr<runtime::Shape> vine_;
    std::deque<VerletPoint> points_;
    std::vector<VerletStick> sticks_;
    int state_ = STATE_INTRO;
    std::shared_ptr<BungeePaletteZone> currentPot_;
    int paintMarkCounter_ = 0;
    bool up_ = false;
    int releaseAnimCounter_ = 0;
    runtime::Point previousCharPos_;
    std::deque<double> speedCollection_;
    bool destroyed_ = false;
    mutable std::set<std::string> traced_;
};

}  // namespace app
