/*
 * Simulates a character swinging on a rope and turns that motion into painting. Each update moves
 * the points by velocity and gravity, pulls the sticks back to length, then lets the current state
 * decide whether the character is dragged, paints or just hangs. trackPosition starts the drag,
 * during which track can pick a pot; release begins a painting swing if a pot has been dipped, and
 * restTest ends it. setState ties pose, brush tip and drawing switches to the state. Physics, vine
 * drawing and angles share the same points, and outside a drag the character follows the last rope
 * point.
 */
#include "app/view/bungee_vine/bungee_manager/BungeeManagerVerlet.h"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <stdexcept>

#include "app/view/bungee_vine/drawing/BungeeDrawManager.h"
#include "app/view/bungee_vine/drawing/BungeePaintTool.h"
#include "app/view/bungee_vine/drawing/BungeePaletteZone.h"
#include "app/view/bungee_vine/interfaces/BungeeSignalsBundle.h"
#include "easelkit/create/canvas/EaselKitCanvas.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "utils/math/SuperMath.h"

namespace app {

namespace {

// Angles follow the screen, where y grows downward: 0 points right, 90 down and -90 up. Code that
// turns the character adds 90, so one straight below its anchor gets rotation 0.
double directionDegrees(double fromX, double fromY, double toX, double toY) {
    return std::atan2(toY - fromY, toX - fromX) * utils::SuperMath::RADS_TO_DEGREES;
}

double squaredDistance(const runtime::Point& a, const runtime::Point& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// Gives the digits without prefix or leading zeros: 0x00FF00 becomes "FF00", and the brush tip's
// frame labels must be spelled that way. Nine chars hold eight digits and the terminator.
std::string upperHex(uint32_t colour) {
    char text[9];
    std::snprintf(text, sizeof text, "%X", colour);
    return text;
}

// Hands the part back, so a lookup can be checked and assigned in one expression.
template <class T>
T require(T part, const char* what) {
    if (!part) throw std::invalid_argument(std::string("BungeeManagerVerlet: no ") + what);
    return part;
}

}  // namespace

// The null checks come first because the lookups after them dereference the skin. An empty pot
// list is accepted and simply leaves nothing in reach.
BungeeManagerVerlet::BungeeManagerVerlet(Parts parts) : parts_(std::move(parts)) {
    require(parts_.sceneSkin, "scene skin");
    require(parts_.anchor, "anchor");
    require(parts_.character, "character clip");
    require(parts_.characterContainer, "character container");
    require(parts_.drawManager, "draw manager");
    require(parts_.tool, "paint tool");
    require(parts_.canvas, "canvas");
    require(parts_.signals, "notifier bundle");
    palette_ = require(std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(
                           parts_.sceneSkin->getChildByName("paletteContainer")),
                       "\"paletteContainer\"");
    overlay_ = require(parts_.sceneSkin->getChildByName("windowDoorOverlay"), "\"windowDoorOverlay\"");
    canvasContainer_ = require(parts_.sceneSkin->getChildByName("canvasContainer"), "\"canvasContainer\"");
    // buildRope hangs its points from this one, so it must be the only point by then. Being fixed,
    // it ignores the sticks that pull on it.
    points_.emplace_back(parts_.anchor->x(), parts_.anchor->y(), true);

    if (auto dip = paintDipClip()) {
        dip->stop();
        if (auto tip = std::dynamic_pointer_cast<runtime::MovieClip>(dip->getChildByName("brushTipClip"))) tip->stop();
    }
    vine_ = std::make_shared<runtime::Shape>();
    parts_.characterContainer->addChild(vine_);
    buildRope();

    parts_.drawManager->setCanvas(parts_.canvas);
    parts_.drawManager->setTool(parts_.tool);
    parts_.drawManager->setDrawLoc(charPos());
    moveOverlayAboveCanvas();
    setState(STATE_INTRO);
}

// Adds 55 points below the anchor and two arm points, joined by 55 rope sticks and 3 body sticks.
// The sticks keep references to the points, which stay valid because a deque does not move its
// elements when it grows at the end; a vector could.
void BungeeManagerVerlet::buildRope() {
    for (int i = 1; i < numPoints; ++i) {
        const auto& above = points_.back();
        points_.emplace_back(above.x(), above.y() + stickDistance);
        sticks_.emplace_back(points_[i - 1], points_[i], stickDistance);
    }
    auto& last = points_.back();
    // A negative velocity puts the previous position to the right, so the character starts by
    // swinging left.
    last.setVx(utils::SuperMath::random(-90, -45));
    auto& arm1 = points_.emplace_back(last.x() + 10, last.y() + 50);
    auto& arm2 = points_.emplace_back(last.x() - 10, last.y() + 50);
    sticks_.emplace_back(last, arm1, 50);
    // The arms start 20 apart while this stick wants 30, so the first relaxations spread them.
    sticks_.emplace_back(arm1, arm2, 30);
    sticks_.emplace_back(arm2, last, 50);
}

void BungeeManagerVerlet::update() {
    if (destroyed_) return;
    integrate();
    relax();
    switch (state_) {
    case STATE_TRACKING:
        track();
        break;
    case STATE_RELEASE:
        if (releaseAnimCounter_ < RELEASE_FRAMES) {
            ++releaseAnimCounter_;
        } else {
            // Frames 1 to 50 after a release only count; the next one changes the pose and still
            // paints below, so the swing has no gap.
            setState(STATE_PAINTING);
        }
        paint();
        break;
    case STATE_PAINTING:
        paint();
        break;
    default:
        hang();
        break;
    }
}

void BungeeManagerVerlet::integrate() {
    for (auto& point : points_) {
        point.setVy(point.vy() + gravity);
        point.update();
    }
}

void BungeeManagerVerlet::relax() {
    // Correcting one stick disturbs its neighbours, so the whole chain is corrected repeatedly.
    // Fewer passes let the vine stretch more.
    for (int pass = 0; pass < relaxResolve; ++pass) {
        for (auto& stick : sticks_) stick.update();
    }
}

void BungeeManagerVerlet::track() {
    // The simulated rope keeps moving during a drag while the character stays where trackPosition
    // put it, so the vine is drawn straight to the character instead of through the points.
    drawStraightVine();
    auto marker = paintMarkerOnStage();
    if (!marker) return;
    auto pot = nearestPotInReach(*marker);
    if (!pot) return;
    auto potPos = pot->pos();
    if (auto dip = paintDipClip(); dip && dip->parent()) {
        auto from = dip->parent()->localToGlobal({dip->x(), dip->y()});
        // The clip is a child of the character, so the character's own rotation is taken off the
        // stage angle to keep the brush pointing at the pot.
        dip->setRotation(directionDegrees(from.x, from.y, potPos.x, potPos.y) - parts_.character->rotation());
    }
    // Holding the brush in one pot dips it once. currentPot_ survives leaving the pot, so only a
    // different pot causes another dip.
    if (pot != currentPot_) dipInto(pot);
}

void BungeeManagerVerlet::dipInto(const std::shared_ptr<BungeePaletteZone>& pot) {
    if (auto dip = paintDipClip()) dip->play();
    // Must be set before refreshBrushTip, which takes the tip's colour from it.
    currentPot_ = pot;
    parts_.tool->setColour(pot->colRef());
    pot->dunk();
    refreshBrushTip();
    parts_.signals->paintDipSignal.dispatch(pot->colRef(), pot->pos());
}

// Only the nearest pot counts: two pots in reach would otherwise take turns
// being dipped, every frame.
std::shared_ptr<BungeePaletteZone> BungeeManagerVerlet::nearestPotInReach(const runtime::Point& marker) const {
    std::shared_ptr<BungeePaletteZone> nearest;
    // Starting at the limit makes it exclusive: a pot 50 across and 50 down is at 5000 and out of
    // reach, while 50 and 49 gives 4901 and counts. On a tie the earlier pot wins.
    double best = REACH_SQUARED;
    for (const auto& pot : parts_.pots) {
        double d = squaredDistance(pot->pos(), marker);
        if (d < best) best = d, nearest = pot;
    }
    return nearest;
}

void BungeeManagerVerlet::paint() {
    auto& draw = *parts_.drawManager;
    // A drag or a rest takes the tool away and STATE_PAINTING does not give it back, so painting
    // entered without a release gets it here.
    if (!draw.tool()) draw.setTool(parts_.tool);
    followLastPoint();
    if (auto marker = paintMarkerOnStage()) draw.setDrawLoc(*marker);
    parts_.character->setRotation(ropeDirection());
    vine_->graphics().clear();
    // The counter runs on across swings, so the signal goes out on painting frames 0, 30, 60 and
    // so on, not afresh after each release.
    if (paintMarkCounter_ % PAINT_MARKER_PERIOD == 0) parts_.signals->paintMarker.dispatch();
    ++paintMarkCounter_;
    runtime::Point now{parts_.character->x(), parts_.character->y()};
    // This is a squared distance per frame: a move of 6 across and 7 down gives 85, just above
    // FAST_SWING.
    double speed = squaredDistance(previousCharPos_, now);
    double dy = now.y - previousCharPos_.y;
    if (speed > FAST_SWING) {
        if (up_ && dy > 0) {
            up_ = false;
        } else if (!up_ && dy < 0) {
            up_ = true;
        }
        // Sent on every fast frame, not only when up_ flips, so listeners get repeated values. A
        // purely sideways move keeps the last direction.
        parts_.signals->directionSwitch.dispatch(up_, parts_.character->name());
    }
    drawVine();
    if (auto dip = paintDipClip()) dip->setRotation(bodyAngle() + (parts_.character->name() == "bix" ? 200 : 30));
    // Runs last because it may switch to STATE_IDLE, which takes the tool away from the draw
    // manager.
    restTest(speed);
}

// At rest when the eleven frames before this one moved less than 100 in all.
void BungeeManagerVerlet::restTest(double speed) {
    bool full = speedCollection_.size() > 10;
    // The entries are squared distances: eleven of 9 add up to 99 and count as rest, eleven of 10
    // add up to 110 and do not.
    if (full && std::accumulate(speedCollection_.begin(), speedCollection_.end(), 0.0) / 10 < 10) {
        speedCollection_.clear();
        setState(STATE_IDLE);
    }
    // The list may just have been cleared above, and popping an empty deque is undefined.
    // Otherwise this keeps it at eleven entries.
    if (full && !speedCollection_.empty()) speedCollection_.pop_front();
    speedCollection_.push_back(speed);
}

void BungeeManagerVerlet::hang() {
    followLastPoint();
    parts_.character->setRotation(ropeDirection());
    drawVine();
}

void BungeeManagerVerlet::followLastPoint() {
    // Saved before the move, since paint derives speed and direction from the difference.
    previousCharPos_ = {parts_.character->x(), parts_.character->y()};
    parts_.character->setX(lastPoint().x());
    parts_.character->setY(lastPoint().y());
}

void BungeeManagerVerlet::drawVine() {
    auto& g = vine_->graphics();
    g.clear();
    g.lineStyle(VINE_WIDTH, VINE_COLOUR);
    g.moveTo(anchorPoint().x(), anchorPoint().y());
    // Stops before the two arm points, which shape the body but are not part of the visible vine.
    for (int i = 0; i < numPoints; ++i) g.lineTo(points_[i].x(), points_[i].y());
}

void BungeeManagerVerlet::drawStraightVine() {
    auto& g = vine_->graphics();
    g.clear();
    g.lineStyle(VINE_WIDTH, VINE_COLOUR);
    g.moveTo(anchorPoint().x(), anchorPoint().y());
    g.lineTo(parts_.character->x(), parts_.character->y());
}

void BungeeManagerVerlet::trackPosition(double stageX, double stageY) {
    if (destroyed_) return;
    if (state_ != STATE_TRACKING) setState(STATE_TRACKING);
    auto p = parts_.characterContainer->globalToLocal({stageX, stageY});
    // The limit is in container coordinates and y grows downward, so this stops the character from
    // being dragged too low.
    if (p.y > parts_.yLimit) p.y = parts_.yLimit;
    auto& last = points_[numPoints - 1];
    last.setX(p.x);
    last.setY(p.y);
    parts_.character->setX(p.x);
    parts_.character->setY(p.y);
    parts_.character->setRotation(directionDegrees(p.x, p.y, anchorPoint().x(), anchorPoint().y()) + 90);
}

runtime::Point BungeeManagerVerlet::charPos() const {
    return containerToStage({parts_.character->x(), parts_.character->y()});
}

void BungeeManagerVerlet::release() {
    if (destroyed_) return;
    // Dragging sets positions but not previous positions, which leaves false velocities behind.
    // They are cleared so that only the launch below counts.
    for (auto& point : points_) {
        point.setVx(0);
        point.setVy(0);
    }
    swapWithPalette(false);
    auto& last = points_[numPoints - 1];
    // The launch grows with the pull: 100 right of and 250 below the anchor gives a velocity of
    // -200 and -500, back towards the anchor.
    last.setVx(last.vx() + 2 * (anchorPoint().x() - parts_.character->x()));
    last.setVy(last.vy() + 2 * (anchorPoint().y() - parts_.character->y()));
    // Without a dipped pot the character just hangs again and paints nothing, and the signal below
    // carries a null pot.
    setState(currentPot_ ? STATE_RELEASE : STATE_INTRO);
    parts_.signals->releaseSignal.dispatch(currentPot_);
}

// An unknown state changes nothing. In each case showFrame comes before refreshBrushTip, because
// the brush clip is looked up in the pose then showing.
void BungeeManagerVerlet::setState(int state) {
    if (destroyed_) return;
    auto& draw = *parts_.drawManager;
    switch (state) {
    case STATE_TRACKING:
        swapWithPalette(true);
        draw.setIsDrawing(false);
        draw.unSetTool();
        showFrame("dunk");
        refreshBrushTip();
        break;
    case STATE_PAINTING:
        releaseAnimCounter_ = 0;
        showFrame("painting");
        refreshBrushTip();
        break;
    case STATE_INTRO:
        showFrame("idle");
        refreshBrushTip();
        break;
    case STATE_IDLE:
        draw.setIsDrawing(false);
        draw.unSetTool();
        showFrame("idle");
        refreshBrushTip();
        break;
    case STATE_RELEASE:
        // Every release shows its full 50 frames, also after one cut short.
        releaseAnimCounter_ = 0;
        showFrame("paintingRelease");
        refreshBrushTip();
        draw.setDrawLoc(charPos());
        draw.setTool(parts_.tool);
        draw.setIsDrawing(true);
        moveOverlayAboveCanvas();
        break;
    default:
        return;
    }
    state_ = state;
}

void BungeeManagerVerlet::refreshBrushTip() {
    auto dip = paintDipClip();
    if (!dip) return;
    auto tip = std::dynamic_pointer_cast<runtime::MovieClip>(dip->getChildByName("brushTipClip"));
    if (!tip) {
        traceOnce(": no \"brushTipClip\"");
    } else if (currentPot_) {
        auto label = upperHex(currentPot_->colRef());
        if (tip->hasLabel(label)) {
            tip->gotoAndStop(label);
        } else {
            traceOnce(": \"brushTipClip\" has no label \"" +
                                  label + "\"");
        }
    }
    // Before the first dip there is no colour to show, so the tip goes to its first frame.
    if (!currentPot_) {
        dip->play();
        if (tip) tip->gotoAndStop(1);
    }
    // The marker is hidden but stays in place, because its position still tells where the brush
    // paints.
    if (auto marker = dip->getChildByName("paintMarker")) marker->setVisible(false);
}

void BungeeManagerVerlet::destroy() {
    if (destroyed_) return;
    // Taken before the teardown, since endDraw needs the final position. The tool is destroyed
    // only after it has ended its stroke, and the flag set last turns later updates, drags and
    // releases into no-ops.
    auto at = charPos();
    parts_.drawManager->destroy();
    parts_.tool->endDraw(*parts_.canvas, at.x, at.y);
    parts_.tool->destroy();
    if (vine_->parent()) vine_->parent()->removeChild(vine_.get());
    destroyed_ = true;
}

void BungeeManagerVerlet::moveOverlayAboveCanvas() {
    auto& skin = *parts_.sceneSkin;
    int canvas = skin.getChildIndex(canvasContainer_.get());
    int overlay = skin.getChildIndex(overlay_.get());
    if (canvas < 0 || overlay < 0) return;
    // Taking the overlay out from below shifts the canvas down by one. With overlay 2 and canvas
    // 5, the canvas drops to 4 and the overlay lands at 5; with overlay 7 it goes to 6.
    skin.setChildIndex(overlay_.get(), overlay < canvas ? canvas : canvas + 1);
}

// Brings the character container above the pots (or back below them) by
// swapping the two, only when it is not there already.
void BungeeManagerVerlet::swapWithPalette(bool bringAbove) {
    auto& skin = *parts_.sceneSkin;
    int character = skin.getChildIndex(parts_.characterContainer.get());
    int palette = skin.getChildIndex(palette_.get());
    if (character < 0 || palette < 0) return;
    // With character 3 and palette 5, a request for above swaps them and a request for below
    // leaves them alone.
    if ((character < palette) == bringAbove) skin.swapChildren(parts_.characterContainer.get(), palette_.get());
}

std::shared_ptr<runtime::MovieClip> BungeeManagerVerlet::paintDipClip() const {
    auto dip = std::dynamic_pointer_cast<runtime::MovieClip>(parts_.character->getChildByName("paintDipClip"));
    if (!dip)
        traceOnce(" on \"" +
                              parts_.character->currentLabel() + "\": no \"paintDipClip\"");
    return dip;
}

std::optional<runtime::Point> BungeeManagerVerlet::paintMarkerOnStage() const {
    auto dip = paintDipClip();
    auto marker = dip ? dip->getChildByName("paintMarker") : nullptr;
    if (!marker) {
        if (dip) traceOnce(": no \"paintMarker\"");
        return std::nullopt;
    }
    return marker->localToGlobal({0, 0});
}

runtime::Point BungeeManagerVerlet::containerToStage(const runtime::Point& p) const {
    return parts_.characterContainer->localToGlobal(p);
}

// Measures from the last point to the one seven sticks up, so the angle follows the lower end of
// the vine rather than one short stick.
double BungeeManagerVerlet::ropeDirection() const {
    const auto& from = lastPoint();
    const auto& to = points_[numPoints - 8];
    return directionDegrees(from.x(), from.y(), to.x(), to.y()) + 90;
}

double BungeeManagerVerlet::bodyAngle() const {
    return directionDegrees(lastPoint().x(), lastPoint().y(), armPoint2().x(), armPoint2().y()) + 90;
}

// A broken skin is reported once per fault, not on every frame.
void BungeeManagerVerlet::traceOnce(const std::string& what) const {
    if (traced_.insert(what).second) runtime::Trace::write("BungeeManagerVerlet: " + parts_.character->name() + what);
}

void BungeeManagerVerlet::showFrame(const char* label) {
    if (parts_.character->hasLabel(label)) {
        parts_.character->gotoAndStop(label);
    } else {
        // A missing label leaves the current pose showing, and the state change still goes ahead.
        traceOnce(std::string(": no frame \"") + label + "\"");
    }
}

}  // namespace app
