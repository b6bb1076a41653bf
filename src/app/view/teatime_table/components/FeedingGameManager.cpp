/*
 * Drives the two friends at the table through a state machine, from waiting and being picked to
 * grabbing the sandwich, eating it, reacting and returning the plate. The constructor chooses the
 * entry state from what the model holds. After that, clicks and finished character animations move
 * the state on, except that eating ends in update, when the mask over the sandwich reaches its
 * last frame. Signals report eating, reactions and scene changes to the outside, and a listener
 * may destroy the manager while it is still dispatching.
 */
#include "app/view/teatime_table/components/FeedingGameManager.h"

#include "app/events/NarrativeTimelineEvent.h"
#include "app/utils/particles/CrumbsEmitter.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/character_animation/TeatimeTableCharacterController.h"
#include "cranix/assets/IAssetProvider.h"
#include "runtime/core/Context.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/particles/BitmapRenderer.h"
#include "runtime/render/BitmapData.h"

namespace app {

namespace {

using Controller = TeatimeTableCharacterController;

constexpr const char* PLATE_MARKER = "plateMarker";
constexpr const char* PLATE_CLIP = "plateClip";
constexpr const char* PARTICLE_MARKER = "particleMarker";
constexpr const char* INTERACTION_1 = "interaction_1";
// Crumbs start a quarter of the way up from the marker, towards the mouth.
constexpr double CRUMB_LIFT = 0.75;
// A random draw has to exceed this for a waiting friend to play the attractor animation: 0.7 plays
// it, 0.6 stays idle.
constexpr double ATTRACTOR_ABOVE = 0.6;
const runtime::Rectangle CRUMB_CANVAS{0, 0, 720, 440};

// Gives null both when the child is missing and when it is of another type.
template <class T>
std::shared_ptr<T> childAs(const runtime::DisplayObjectContainer& parent, const std::string& name) {
    return std::dynamic_pointer_cast<T>(parent.getChildByName(name));
}

// The plate a friend holds in the animation it now shows.
std::shared_ptr<runtime::DisplayObjectContainer> plateClipOf(const Controller& controller) {
    const auto nested = childAs<runtime::MovieClip>(*controller.clip(), Controller::NESTED_CLIP_NAME);
    return nested ? childAs<runtime::DisplayObjectContainer>(*nested, PLATE_CLIP) : nullptr;
}

}  // namespace

// Builds the controllers first, then restores the friend chosen on an earlier visit, and enters
// the first state last, because setState uses both controllers. The skin must contain the plate
// marker with its "bread" child, since they are used without a check.
FeedingGameManager::FeedingGameManager(std::shared_ptr<TeatimeTableGameModel> model,
                                       std::shared_ptr<runtime::MovieClip> sceneSkin,
                                       std::shared_ptr<cranix::IAssetProvider> assets,
                                       std::shared_ptr<runtime::Signal<std::string>> interactivity)
    : model_(std::move(model)),
      skin_(std::move(sceneSkin)),
      assets_(std::move(assets)),
      interactivity_(std::move(interactivity)),
      sandwichContainer_(std::make_shared<runtime::Sprite>()) {
    mask_ = assets_->getClip(MASK_CLASS);
    mask_->gotoAndStop(1);
    plateMarker()->getChildByName("bread")->setVisible(false);
    nuna_ = makeController("charNuna", Controller::BIXNUNA_CHAR_NUNA, "NunaCharacterController", "Nuna", 50000);
    bix_ = makeController("charBix", Controller::BIXNUNA_CHAR_BIX, "BixCharacterController", "Bix", 50001);
    // controller() gives an empty pointer for an unknown id, so an id that fits neither friend
    // leaves nobody selected.
    if (!model_->selectedCharacter().empty() && controller(model_->selectedCharacter())) {
        selected_ = controller(model_->selectedCharacter());
        observer_ = selected_ == bix_ ? nuna_ : bix_;
    }
    // Eating needs both a picture and a friend to eat it. With a friend but no picture, the
    // WAITING state returns that friend to idle and clears the selection.
    const bool eatingVisit = model_->sandwichBitmapData() && selected_;
    // The state is set before setUpSandwich because the sandwich is attached to the plate inside
    // the grabbing animation, which must already be showing.
    setState(eatingVisit ? State::GRAB_SANDWICH : State::WAITING);
    if (eatingVisit) setUpSandwich();
    for (const auto& each : {bix_, nuna_}) {
        each->animCompleteSignal->add(this, &FeedingGameManager::handleCharAnimComplete);
        each->clickedSignal->addOnce(this, &FeedingGameManager::handleCharClick);
    }
}

FeedingGameManager::~FeedingGameManager() = default;

// Wires the parts that are the same for both friends. Plate signals from either controller are
// passed on through the manager's single plateSignal, and narrative events on the clip arrive in
// handleNoise; destroy removes that clip listener again.
std::shared_ptr<TeatimeTableCharacterController> FeedingGameManager::makeController(const std::string& skinName,
                                                                                   const std::string& ref,
                                                                                   const std::string& name,
                                                                                   const std::string& description,
                                                                                   int tabIndex) {
    auto made = std::make_shared<Controller>(childAs<runtime::MovieClip>(*skin_, skinName), ref);
    made->makeAccessible(name, description, tabIndex);
    made->rolloverSignal->add(this, &FeedingGameManager::handleCharRollOver);
    made->plateSignal->add([this] { plateSignal->dispatch(); });
    made->clip()->addEventListener(NarrativeTimelineEvent::EVENT_NARRATIVE, this, &FeedingGameManager::handleNoise);
    return made;
}

// Returns a reference to the member itself, so a caller that holds on to it sees it become empty
// once destroy resets the controllers.
const std::shared_ptr<TeatimeTableCharacterController>& FeedingGameManager::controller(const std::string& ref) const {
    static const std::shared_ptr<TeatimeTableCharacterController> none;
    if (ref == Controller::BIXNUNA_CHAR_BIX) return bix_;
    if (ref == Controller::BIXNUNA_CHAR_NUNA) return nuna_;
    return none;
}

std::shared_ptr<runtime::MovieClip> FeedingGameManager::plateMarker() const {
    return childAs<runtime::MovieClip>(*skin_, PLATE_MARKER);
}

// The sandwich sits on the plate the friend holds, its bottom on the mask's,
// and the mask starts where this sandwich's number of fillings begins. The
// picture may reach far above the sandwich (the making scene's is taken from
// the screen's top), so the mask's bottom is what stands on the plate.
void FeedingGameManager::setUpSandwich() {
    sandwichData_ = model_->sandwichBitmapData();
    auto image = std::make_shared<runtime::Bitmap>(sandwichData_, true);
    const double maskWidth = mask_->width();
    const double maskHeight = mask_->height();
    // Centres the picture on the container's origin; the mask is moved left by half its own width
    // to match.
    image->setX(-sandwichData_->width() / 2.0);
    mask_->setX(mask_->x() - maskWidth / 2);
    // Aligns the bottom edges. With a mask 100 high and a picture 400 high, y is -300, so the
    // picture ends at 100 like the mask.
    image->setY(maskHeight - sandwichData_->height());
    plateMarker()->setVisible(false);
    sandwichContainer_->addChild(image);
    sandwichContainer_->addChild(mask_);
    image->setMask(mask_);
    // Lifts the container by the mask's height less half the marker's. For heights of 100 and 20
    // that is -90, which puts the sandwich's bottom 10 below the plate's origin.
    sandwichContainer_->setY(-maskHeight + plateMarker()->height() / 2);
    putSandwichOnPlate();
    // Three fillings start the mask at "label_4", so the mask clip needs a label for each filling
    // count that can occur.
    mask_->gotoAndStop("label_" + std::to_string(model_->numIngredients() + 1));
    // The marker is hidden but still needed: stepEating reads its position to place the crumbs.
    mask_->getChildByName(PARTICLE_MARKER)->setVisible(false);

    std::vector<runtime::ChildFactory> crumbClasses;
    for (const char* name : {"FoodParticle1", "FoodParticle2", "FoodParticle3"}) {
        // The factories capture the asset provider rather than this, so they do not depend on the
        // manager's lifetime.
        auto assets = assets_;
        assets->getClass(name);  // a missing class fails here, not at the first bite
        crumbClasses.push_back([assets, name = std::string(name)] { return assets->getClass(name); });
    }
    crumbs_ = std::make_shared<CrumbsEmitter>(crumbClasses);
    renderer_ = std::make_shared<runtime::particles::BitmapRenderer>(CRUMB_CANVAS);
    renderer_->addEmitter(crumbs_);
    // Inserting at the friend's own index puts the crumbs directly behind that friend.
    skin_->addChildAt(renderer_, skin_->getChildIndex(selected_->clip().get()));
}

// Has to be called again after a change of animation, because the plate clip is looked up inside
// the animation now showing. If that animation has no plate, the sandwich stays where it was.
void FeedingGameManager::putSandwichOnPlate() {
    const auto plate = plateClipOf(*selected_);
    if (!plate) return;
    sandwichContainer_->setX(0);
    plate->addChild(sandwichContainer_);
}

// Performs the entry actions of a state and records it at the end, so listeners called from here
// still run under the old state_. States other than WAITING need a selected friend, apart from
// PLATE_RETURN, which does nothing here.
void FeedingGameManager::setState(State state) {
    switch (state) {
    case State::WAITING:
        if (selected_) selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_IDLE);
        selected_.reset();
        bix_->enableInteraction();
        nuna_->enableInteraction();
        break;
    case State::EATING:
        selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_CHEWING);
        // Must follow setAnim, as the chewing animation brings its own plate.
        putSandwichOnPlate();
        eatingStartedSignal->dispatch(selected_->ref);
        break;
    case State::PRE_REACTING:
        selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_PRE_REACTION);
        observer_->setAnim(Controller::BIXNUNA_CHAR_ANIM_WATCHING);
        eatingEndedSignal->dispatch(selected_->ref);
        break;
    case State::REACTING:
        // Besides choosing the animation, this call records the friend as fed.
        reaction_ = model_->getCharReaction();
        selected_->setAnim(reaction_);
        observer_->setAnim(Controller::BIXNUNA_CHAR_ANIM_WATCHING_REACTION);
        // Without a picture in the model, the next visit starts in WAITING instead of eating the
        // same sandwich again. sandwichData_ still holds the image for this manager.
        model_->setSandwichBitmapData(nullptr);
        characterReactingSignal->dispatch(selected_->ref, reaction_);
        break;
    case State::GRAB_SANDWICH:
        selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_GRAB_SANDWICH);
        bix_->disableInteraction();
        nuna_->disableInteraction();
        break;
    case State::PLATE_RETURN:
        break;
    case State::CHARACTER_SELECTED:
        selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_SELECTED_STATE);
        break;
    }
    state_ = state;
}

void FeedingGameManager::update() {
    if (!updateEnabled_ || destroyed_) return;
    // A navigation from inside a step destroys this manager and the controllers.
    const auto keep = weak_from_this().lock();
    // The braces copy both pointers, so a controller stays alive through its own update even if
    // destroy resets the members meanwhile. The check inside the loop then skips the other friend.
    for (const auto& each : {bix_, nuna_}) {
        if (destroyed_) return;
        if (each) each->update();
    }
    if (!destroyed_ && state_ == State::EATING) stepEating();
}

// Advances the mask by one frame per update, so the number of frames after the starting label sets
// how long the meal lasts. A mask already on its last frame ends the meal at once.
void FeedingGameManager::stepEating() {
    if (mask_->currentFrame() >= mask_->totalFrames()) {
        setState(State::PRE_REACTING);
        return;
    }
    const auto marker = mask_->getChildByName(PARTICLE_MARKER);
    // The mask and the crumb renderer have different parents, so the marker's position goes
    // through global coordinates. A renderer y of 400 then becomes 300 with CRUMB_LIFT.
    const auto onStage = mask_->localToGlobal({marker->x(), marker->y()});
    const auto inRenderer = renderer_->globalToLocal(onStage);
    crumbs_->setX(inRenderer.x);
    crumbs_->setY(inRenderer.y * CRUMB_LIFT);
    crumbs_->start();
    mask_->gotoAndStop(mask_->currentFrame() + 1);
}

// Sorts a finished animation into three cases: the friend who is not selected goes idle, a friend
// at rest with nobody selected picks its next animation, and the selected friend moves the state
// machine on.
void FeedingGameManager::handleCharAnimComplete(AbstractCharacterController* which) {
    const auto& finished = controller(which->ref);
    if (selected_ && finished != selected_) {
        finished->setAnim(Controller::BIXNUNA_CHAR_ANIM_IDLE);
    } else if (!selected_) {
        // While the pointer is over the friend, no new animation is chosen, so the roll-over one
        // is not replaced.
        if (finished->mouseOver) return;
        const bool attract = runtime::Context::current().random().next() > ATTRACTOR_ABOVE;
        finished->setAnim(attract ? Controller::BIXNUNA_CHAR_ANIM_ATTRACTOR : Controller::BIXNUNA_CHAR_ANIM_IDLE);
    } else {
        handleSelectedAnimComplete();
    }
}

// Chooses the follow-up to the selected friend's animation. Listeners of completeSignal may change
// scene and clear the members, so selected_ and observer_ are used before such a dispatch, not
// after it.
void FeedingGameManager::handleSelectedAnimComplete() {
    switch (state_) {
    case State::EATING:
        // The chewing animation is restarted for as long as the mask still has frames, and the
        // sandwich is put back on the plate each time.
        selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_CHEWING);
        putSandwichOnPlate();
        if (observer_->currentAnimRef() != Controller::BIXNUNA_CHAR_ANIM_WATCHING)
            observer_->setAnim(Controller::BIXNUNA_CHAR_ANIM_WATCHING);
        break;
    case State::PRE_REACTING:
        setState(State::REACTING);
        break;
    case State::REACTING: {
        selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_PLATE_RETURN);
        observer_->setAnim(Controller::BIXNUNA_CHAR_ANIM_IDLE);
        reaction_ = model_->getCharReaction();
        characterReactingSignal->dispatch(selected_->ref, reaction_);
        if (model_->bothCharsFed()) {
            // The local copy keeps the signal object alive for the whole dispatch, even if the
            // manager is torn down by it.
            const auto signal = completeSignal;
            signal->dispatch(OUTRO);
        }
        // The navigation may have destroyed everything else: record the state only.
        state_ = State::PLATE_RETURN;
        break;
    }
    case State::GRAB_SANDWICH:
        setState(State::EATING);
        break;
    case State::PLATE_RETURN:
        selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_IDLE);
        plateMarker()->setVisible(true);
        // Cleared before setState so that WAITING does not set the idle animation a second time.
        selected_.reset();
        setState(State::WAITING);
        break;
    case State::CHARACTER_SELECTED: {
        selected_->setAnim(Controller::BIXNUNA_CHAR_ANIM_IDLE);
        const auto signal = completeSignal;
        signal->dispatch(MAKING);
        break;
    }
    case State::WAITING:
        break;
    }
}

void FeedingGameManager::handleCharClick(std::string ref) {
    interactivity_->dispatch(INTERACTION_1);
    // Stored in the model because this manager may be gone by the time the sandwich is finished;
    // the next one restores the friend from there.
    model_->setSelectedCharacter(ref);
    selected_ = controller(ref);
    observer_ = selected_ == bix_ ? nuna_ : bix_;
    setState(State::CHARACTER_SELECTED);
}

void FeedingGameManager::handleCharRollOver(std::string ref) {
    // Outside WAITING, a roll-over would replace an animation whose end the state machine is
    // waiting for.
    if (state_ != State::WAITING) return;
    controller(ref)->setAnim(Controller::BIXNUNA_CHAR_ANIM_ROLL_OVER);
}

void FeedingGameManager::handleNoise(runtime::Event& event) {
    if (const auto* cue = dynamic_cast<NarrativeTimelineEvent*>(&event)) monkeyNoiseSignal->dispatch(cue->ref());
}

// Runs once; later calls return at the flag. Setting the flag first also stops an update that is
// still in progress from going on to the next friend or to stepEating.
void FeedingGameManager::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    for (const auto& each : {bix_, nuna_})
        if (each && each->clip())
            each->clip()->removeEventListener(NarrativeTimelineEvent::EVENT_NARRATIVE, this,
                                              &FeedingGameManager::handleNoise);
    completeSignal->removeAll();
    eatingStartedSignal->removeAll();
    eatingEndedSignal->removeAll();
    characterReactingSignal->removeAll();
    plateSignal->removeAll();
    monkeyNoiseSignal->removeAll();
    if (crumbs_) crumbs_->stop(), crumbs_->killAllParticles();
    if (renderer_ && renderer_->parent()) renderer_->parent()->removeChild(renderer_.get());
    // The model lets go of the picture before it is disposed, so no later visit picks up a
    // disposed image.
    model_->setSandwichBitmapData(nullptr);
    if (sandwichData_) sandwichData_->dispose();
    sandwichData_.reset();
    for (const auto& each : {bix_, nuna_})
        if (each) each->destroy();
    bix_.reset();
    nuna_.reset();
    selected_.reset();
    observer_.reset();
}

}  // namespace app
