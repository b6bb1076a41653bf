/*
 * Drives a character that follows the pointer between two markers and, on dunk(), lengthens a
 * physics tail and shortens it again. A kinematic body at the top eases towards the pointer, a
 * chain of links hangs from it, and the clip's body hangs from the last link. The world is built
 * when the clip is added to the stage, and update() does nothing until then. Each update moves the
 * top, advances the state, writes the chain length, draws, and steps the physics last. Signal
 * listeners may call destroy(), so destroyed_ is read again after dispatches.
 */
#include "app/view/flower_grab/BixController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "app/utils/AnimController.h"
#include "app/view/flower_grab/BixPhysicsActor.h"
#include "app/view/flower_grab/FlowerGrabFlower.h"
#include "app/view/teatime_table/components/splooge/PhysicsActor.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/physics/PhysicsSpace.h"
#include "runtime/render/BitmapData.h"
#include "utils/log/Debug.h"
#include "utils/math/SuperMath.h"

namespace app {

namespace {

using runtime::BodyType;
using runtime::Point;

// Every part of the tail: one surface, and a filter that keeps the parts
// from ever colliding with each other.
const runtime::Material kTailMaterial{.friction = 1, .restitution = 0.1, .density = 1};
const runtime::CollisionFilter kTailFilter = runtime::CollisionFilter::apartFromOwnGroup(1);

constexpr double kTopWidth = 10, kTopHeight = 5;
constexpr double kLinkWidth = 1;
constexpr double kLinkSpacing = 9;
constexpr double kHangingSize = 8;
constexpr double kHangingMassShare = 0.2;
constexpr double kCreatedLeftOfStart = 20;
constexpr double kAttractorChance = 0.98;
// A little under Box2D's cap, which float rounding could otherwise clip.
constexpr double kDrivenMovePerStep = runtime::kMaxMovePerStep * 0.99;

[[noreturn]] void fail(const std::string& what) { throw std::invalid_argument("BixController: " + what); }

const runtime::DisplayObjectContainer& requireSkin(const std::shared_ptr<runtime::DisplayObjectContainer>& skin) {
    if (!skin) fail("no game skin");
    return *skin;
}

std::shared_ptr<runtime::DisplayObject> requireChild(const runtime::DisplayObjectContainer& parent, const char* name) {
    auto child = parent.getChildByName(name);
    if (!child) fail(std::string("the skin has no \"") + name + "\"");
    return child;
}

// The marker serves only as a position, so it is hidden once found.
double markerX(const runtime::DisplayObjectContainer& skin, const char* name) {
    auto marker = requireChild(skin, name);
    marker->setVisible(false);
    return marker->x();
}

// The y of Nuna's "target" in the game skin's coordinates.
double targetY(const runtime::DisplayObjectContainer& skin) {
    auto nuna = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(requireChild(skin, "nuna"));
    if (!nuna) fail("\"nuna\" is not a clip");
    auto target = nuna->getChildByName("target");
    if (!target) fail("\"nuna\" has no \"target\"");
    return skin.globalToLocal(nuna->localToGlobal({target->x(), target->y()})).y;
}

}  // namespace

// The first initializer checks gameSkin for null before the others dereference it, and gameSkin_
// takes the pointer last. Members initialise in their declared order, so the header has to keep
// gameSkin_ after those that read gameSkin.
BixController::BixController(std::shared_ptr<runtime::DisplayObjectContainer> gameSkin)
    : BOUNDS_LEFT(markerX(requireSkin(gameSkin), "boundsLeft")),
      BOUNDS_RIGHT(markerX(*gameSkin, "boundsRight")),
      topFixtureY(targetY(*gameSkin)),
      startingPosX(BOUNDS_RIGHT),
      gameSkin_(std::move(gameSkin)) {
    // The negated test also rejects a NaN marker. It guarantees xProgress() a divisor above zero.
    if (!(BOUNDS_LEFT < BOUNDS_RIGHT))
        fail("\"boundsLeft\" (x " + utils::TextForm::of(BOUNDS_LEFT) + ") must lie left of \"boundsRight\" (x " +
             utils::TextForm::of(BOUNDS_RIGHT) + ")");
    skin_ = std::dynamic_pointer_cast<runtime::MovieClip>(requireChild(*gameSkin_, "bix"));
    if (!skin_) fail("\"bix\" is not a clip");
    targetPosH_ = startingPosX;
    addedKey_ = skin_->addEventListener(runtime::Event::ADDED_TO_STAGE, this, &BixController::onAddedToStage);
    animController = std::make_shared<AnimController>(skin_, true, "anim");
    tailContainer = std::dynamic_pointer_cast<runtime::Sprite>(requireChild(*gameSkin_, "tailContainer"));
    if (!tailContainer) fail("\"tailContainer\" is not a sprite");
}

BixController::~BixController() {
    // destroy() already removes the listener and clears skin_; this covers a controller dropped
    // without it.
    if (skin_) skin_->removeEventListener(runtime::Event::ADDED_TO_STAGE, addedKey_);
}

void BixController::onAddedToStage(runtime::Event&) {
    // One arrival is enough: a second one would build another world over the first.
    skin_->removeEventListener(runtime::Event::ADDED_TO_STAGE, addedKey_);
    initPhysics();
}

void BixController::initPhysics() {
    world_ = std::make_unique<runtime::PhysicsSpace>(Point{0, GRAVITY_Y});
    if (enablePhysicsDebug) {
        debugView_ = std::make_shared<runtime::Bitmap>(
            std::make_shared<runtime::BitmapData>(int(DEBUG_WIDTH), int(DEBUG_HEIGHT), true, 0));
        (sceneSkinForPhysicsDebug ? sceneSkinForPhysicsDebug : gameSkin_)->addChild(debugView_);
    }
    // The chain is built 20 left of the start and only the top is moved there afterwards, so the
    // links begin off to its left and the joints pull them across.
    topFixture = addBody(BodyType::Kinematic, {startingPosX - kCreatedLeftOfStart, topFixtureY}, 0, kTopWidth,
                         kTopHeight);
    links.push_back(std::make_shared<PhysicsActor>(topFixture));

    auto hanging = addBody(BodyType::Dynamic, topFixture.position(), 0, kHangingSize, kHangingSize);
    hanging.setMass(kHangingMassShare * world_->boxMass(kTopWidth, kTopHeight, kTailMaterial.density));
    // bixActor has to exist before the first addLink(), which joins its body to the new link.
    bixActor = std::make_shared<BixPhysicsActor>(hanging, skin_);

    while (links.size() < size_t(ROPE_LENGTH)) addLink();
    // links[0] is the top itself, so with ROPE_LENGTH at least 1 this last call leaves ROPE_LENGTH
    // hanging links and ROPE_LENGTH + 1 entries.
    addLink();

    playIdle();
    topFixture.setTransform({startingPosX, topFixtureY}, 0);
    update();
}

runtime::PhysicsBody BixController::addBody(BodyType type, const Point& position, double angle, double width,
                                            double height) {
    runtime::BodyDefinition definition;
    definition.type = type, definition.position = position, definition.angle = angle;
    auto body = world_->createBody(definition);
    body.addBox(width, height, {}, 0, kTailMaterial).setFilter(kTailFilter);
    return body;
}

// Grows the chain by one at its lower end: the pivot that holds the character is taken off the old
// last link and made again on the new one.
void BixController::addLink() {
    if (endJoint_) endJoint_.remove();
    auto above = links.back()->body.position();
    auto link = addBody(BodyType::Dynamic, {above.x, above.y + kLinkSpacing}, std::numbers::pi / 2, kLinkWidth,
                        chainLength_A);
    world_->createDistanceJoint(links.back()->body, link, runtime::DistanceLengths::rigid(chainLength_A));
    links.push_back(std::make_shared<PhysicsActor>(link));
    attachEnd();
}

void BixController::attachEnd() {
    endJoint_ = world_->createPivotJoint(links.back()->body, bixActor->body, {0, chainLength_A}, {0, -chainLength_A});
}

// A call during a descent or an ascent is ignored, so a dunk always runs its full course.
void BixController::dunk() {
    if (!destroyed_ && state_ == STATE_USER_INPUT) setState(STATE_DUNKING);
}

void BixController::update() {
    if (!world_) return;
    // A pointer on or beyond a bound is not clamped; the last target inside the bounds stays in
    // force.
    if (auto x = getDragPos(); x > BOUNDS_LEFT && x < BOUNDS_RIGHT) targetPosH_ = x;
    updateBixPos();
    stepState();
    // A listener called from stepState() may have destroyed the controller, and then world_, skin_
    // and bixActor are gone.
    if (destroyed_) return;
    writeChainLength();
    animController->update();
    drawTail();
    bixActor->update();
    checkOffScreen();
    if (destroyed_) return;
    // Stepping last means the links drawn above are where the previous step left them.
    world_->step(STEP_SECONDS, STEP_ITERATIONS, STEP_ITERATIONS);
    if (debugView_) {
        auto& bitmap = *debugView_->bitmapData();
        bitmap.fillRect(bitmap.rect(), 0);
        world_->debugDraw(bitmap, 1);
        bitmap.markChanged();
    }
}

double BixController::getDragPos() const {
    auto* stage = skin_->stage();
    // With no stage or parent there is nothing to convert from, so the present target is returned
    // and the character keeps its course.
    if (!stage || !skin_->parent()) return targetPosH_;
    return skin_->parent()->globalToLocal({stage->mouseX(), stage->mouseY()}).x;
}

// The top moves by velocity, so the joints pull the links along with it;
// what lies beyond Box2D's move per step is jumped by transform first, so
// the top always ends the step on the eased x.
void BixController::updateBixPos() {
    const double x = topFixture.position().x;
    const double move = (targetPosH_ - x) * H_EASE;
    const double driven = std::clamp(move, -kDrivenMovePerStep, kDrivenMovePerStep);
    // A move within the limit leaves move - driven at 0, so only the velocity carries it. The
    // transform also resets y and angle on each update, which keeps the top level.
    topFixture.setTransform({x + move - driven, topFixtureY}, 0);
    topFixture.setAngularVelocity(0);
    // Dividing by the step time makes one world step cover exactly the driven distance.
    topFixture.setLinearVelocity({driven / STEP_SECONDS, 0});
}

void BixController::stepState() {
    if (state_ == STATE_DUNKING) {
        stepDunking();
    } else if (state_ == STATE_ASCENDING) {
        stepAscending();
    }
}

void BixController::stepDunking() {
    // With descAscSpeed 10, the counter runs from 0 to 10: the sixth step has progress 0.5, and
    // the eleventh reaches 1, the full chainLength_B, and turns to the ascent.
    progress_ = double(counter_) / descAscSpeed;
    chainLength = chainLength_A + (chainLength_B - chainLength_A) * progress_;
    // Once a flower is collected, its own label must not be replaced by this one, which is asked
    // for at every step.
    if (!flowerCollected) animController->playLabel("grabbing");
    if (counter_ >= descAscSpeed) {
        // The ascent uses the same counter and has to start from 0.
        counter_ = 0;
        failPlayed_ = false;
        setState(STATE_ASCENDING);
        return;
    }
    if (counter_ == 2) flailingSignal->dispatch();
    ++counter_;
}

void BixController::stepAscending() {
    // The descent in reverse: progress falls from 1 to 0, so the chain returns from chainLength_B
    // to chainLength_A.
    progress_ = 1 - double(counter_) / descAscSpeed;
    chainLength = chainLength_A + (chainLength_B - chainLength_A) * progress_;
    // The first ascending step has progress 1, so an empty catch is reported right there;
    // failPlayed_ keeps the label and the signal from repeating during the rest of this ascent.
    if (!flowerCollected && !failPlayed_ && progress_ > 0.5) {
        animController->playLabel("ascending_fail");
        failPlayed_ = true;
        missedSignal->dispatch();
        if (destroyed_) return;
    }
    if (counter_ >= descAscSpeed) {
        counter_ = 0;
        // The state is still STATE_ASCENDING while listeners run, so a dunk() from one of them is
        // ignored.
        onAscentComplete();
        if (!destroyed_) setState(STATE_USER_INPUT);
        return;
    }
    ++counter_;
}

void BixController::writeChainLength() {
    // Only the distance joints between links stretch; the pivot joint that holds the character is
    // left as it is.
    for (auto& joint : world_->joints())
        if (joint.kind() == runtime::PhysicsJoint::Kind::Distance)
            joint.setLengths(runtime::DistanceLengths::rigid(chainLength));
}

void BixController::setState(int state) {
    if (state == state_) return;
    if (state == STATE_DUNKING) {
        descentStartedSignal->dispatch();
        if (destroyed_) return;
        animController->playLabel("descending");
    } else if (state == STATE_ASCENDING) {
        ascentStartedSignal->dispatch();
        if (destroyed_) return;
    }
    // The state changes only after the signal and the label, and not at all when a listener
    // destroys the controller.
    state_ = state;
}

void BixController::onAscentComplete() {
    ascentCompleteSignal->dispatch();
    if (destroyed_) return;
    // The flag is cleared only after it has chosen the label, so ascentCompleteSignal listeners
    // can still read it; the next dunk then starts without a flower.
    if (flowerCollected) {
        animController->playLabel("throw", false, [this] { playIdle(); });
    } else {
        playIdle();
    }
    flowerCollected = false;
}

void BixController::playIdle() { animController->playLabel("idle", false, [this] { onIdleAnimComplete(); }); }

void BixController::onIdleAnimComplete() {
    // Idle restarts itself through this callback until a draw exceeds 0.98. The attractor is given
    // no callback, so idle returns only with the next playIdle(), at the end of an ascent.
    if (utils::SuperMath::random(1) > kAttractorChance) {
        animController->playLabel("attractor", true);
    } else {
        playIdle();
    }
}

void BixController::setFlowerCollected(const FlowerGrabFlower& flower) {
    animController->playLabel("ascending_success");
    auto anim = std::dynamic_pointer_cast<runtime::MovieClip>(skin_->getChildByName("anim"));
    auto flowerClip = anim ? std::dynamic_pointer_cast<runtime::MovieClip>(anim->getChildByName("flowerClip")) : nullptr;
    // Without the "anim" or "flowerClip" child only the picture is skipped; the flower still
    // counts as collected.
    if (flowerClip) flowerClip->gotoAndStop(flower.currentFlowerRef);
    flowerCollected = true;
}

// Gives 0 at the left bound and 1 at the right: with bounds 100 and 500, x 200 gives 0.25.
double BixController::xProgress() const {
    return (topFixture.position().x - BOUNDS_LEFT) / (BOUNDS_RIGHT - BOUNDS_LEFT);
}

void BixController::drawTail() {
    auto& g = tailContainer->graphics();
    g.clear();
    // The tail thins as it stretches and thickens again near the full length: progress 0 and 1
    // give 8, 0.25 gives about 5.66, and 0.5 would give 0 but is held at 5.5.
    tailWidth_ = std::max(std::abs(8 * std::cos(std::numbers::pi * progress_)), 5.5);
    g.lineStyle(tailWidth_, TAIL_COLOUR);
    auto at = [this](size_t i) {
        auto p = links[i]->body.position();
        return Point{p.x * worldScale, p.y * worldScale};
    };
    const size_t last = links.size() - 1;
    g.moveTo(at(0).x, at(0).y);
    // Odd links are control points and even links are the curve's ends. With last 5 the curves end
    // at links 2 and 4, and a straight line covers the odd one left over.
    for (size_t i = 2; i <= last; i += 2) g.curveTo(at(i - 1).x, at(i - 1).y, at(i).x, at(i).y);
    if (last % 2 == 1) g.lineTo(at(last).x, at(last).y);
    auto end = bixActor->body.position();
    g.lineTo(end.x * worldScale, end.y * worldScale);
}

void BixController::checkOffScreen() {
    const double x = skin_->x();
    // True only in the update where the clip passes from right to left of the line, so staying
    // beyond it sends nothing more.
    const bool crossed = x < OFF_SCREEN_X && lastClipX_ > OFF_SCREEN_X;
    // Stored before the dispatch, whose listeners may destroy the controller.
    lastClipX_ = x;
    if (crossed) offScreenSignal->dispatch(skin_->y());
}

void BixController::enableUpdate() {
    FlowerGrabberCharacterController::enableUpdate();
    if (animController) animController->enableUpdate();
}

void BixController::disableUpdate() {
    FlowerGrabberCharacterController::disableUpdate();
    if (animController) animController->disableUpdate();
}

void BixController::destroy() {
    if (destroyed_) return;
    // Set first, so that a repeated call returns at once and a method that is still running sees
    // it after its dispatch.
    destroyed_ = true;
    for (auto* signal : {descentStartedSignal.get(), ascentStartedSignal.get(), ascentCompleteSignal.get(),
                         flailingSignal.get(), missedSignal.get()})
        if (signal) signal->removeAll();
    if (offScreenSignal) offScreenSignal->removeAll();
    descentStartedSignal.reset(), ascentStartedSignal.reset(), ascentCompleteSignal.reset();
    flailingSignal.reset(), missedSignal.reset(), offScreenSignal.reset();
    if (skin_) skin_->removeEventListener(runtime::Event::ADDED_TO_STAGE, addedKey_);
    if (animController) animController->destroy();
    if (world_) {
        for (auto& body : world_->bodies()) body.remove();
        world_->clear();
        utils::Debug::log("bix controller destroy ---  world.bodies.length ", world_->bodyCount());
    }
    // The view may sit in either the scene skin or the game skin, so it is removed through its
    // actual parent.
    if (debugView_ && debugView_->parent()) debugView_->parent()->removeChild(debugView_.get());
    world_.reset();
    debugView_.reset();
    // These hold handles to bodies and joints of the world just released, so they are dropped with
    // it.
    links.clear();
    bixActor.reset();
    topFixture = {};
    endJoint_ = {};
    skin_.reset();
}

}  // namespace app
