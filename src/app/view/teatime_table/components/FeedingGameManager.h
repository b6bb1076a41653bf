/*
 * Declares the manager that runs the feeding scene as a state machine, with one State value
 * driving what happens next. The frame update, the friends' animation callbacks and the click and
 * roll-over handlers share state_, and the results leave through public signals. Each signal
 * exists as soon as the object does, so listeners can connect before the first update. The
 * shared_ptr members accept forward-declared types, which keeps the scene's classes out of this
 * header; the implementation must include them.
 */
#pragma once

#include <memory>
#include <string>

#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"
#include "runtime/core/Signal.h"

namespace runtime {
class Event;
class MovieClip;
class Sprite;
class BitmapData;
namespace particles {
class BitmapRenderer;
}
}  // namespace runtime
namespace cranix {
class IAssetProvider;
}

namespace app {

class AbstractCharacterController;
class CrumbsEmitter;
class TeatimeTableCharacterController;
class TeatimeTableGameModel;

// The feeding scene's rules: the friends wait to be chosen; on a later visit
// the chosen one grabs the sandwich, eats it bite by bite with crumbs
// falling, reacts to it and puts the plate back. It leads to "making" after
// a friend is chosen and to "outro" once both have been fed; that navigation
// destroys the manager inside completeSignal.
class FeedingGameManager : public cranix::IUpdatable,
                           public cranix::IDestroyable,
                           public std::enable_shared_from_this<FeedingGameManager> {
public:
    // isCharacterEating() names two of these states one by one, so a state added between the grab
    // and the last bite has to be added there as well.
    enum class State { WAITING, CHARACTER_SELECTED, GRAB_SANDWICH, EATING, PRE_REACTING, REACTING, PLATE_RETURN };

    static constexpr const char* MASK_CLASS = "EatingMaskingClip";
    static constexpr const char* MAKING = "making";
    static constexpr const char* OUTRO = "outro";

    FeedingGameManager(std::shared_ptr<TeatimeTableGameModel> model, std::shared_ptr<runtime::MovieClip> sceneSkin,
                       std::shared_ptr<cranix::IAssetProvider> assets,
                       std::shared_ptr<runtime::Signal<std::string>> interactivity);
    // A shared_from_this() call needs a shared_ptr owner, so neither the constructor nor this
    // destructor may use it.
    ~FeedingGameManager() override;

    // Navigation runs destroy() while this dispatch is still on the stack, so a method that
    // dispatches here must not go on using the scene as if nothing had changed.
    std::shared_ptr<runtime::Signal<std::string>> completeSignal = std::make_shared<runtime::Signal<std::string>>();
    std::shared_ptr<runtime::Signal<std::string>> eatingStartedSignal =
        std::make_shared<runtime::Signal<std::string>>();
    std::shared_ptr<runtime::Signal<std::string>> eatingEndedSignal = std::make_shared<runtime::Signal<std::string>>();
    // The friend and its reaction.
    std::shared_ptr<runtime::Signal<std::string, std::string>> characterReactingSignal =
        std::make_shared<runtime::Signal<std::string, std::string>>();
    std::shared_ptr<runtime::Signal<>> plateSignal = std::make_shared<runtime::Signal<>>();
    // The sound id of a friend's timeline cue.
    std::shared_ptr<runtime::Signal<std::string>> monkeyNoiseSignal = std::make_shared<runtime::Signal<std::string>>();

    void update() override;
    // The flag starts false, so updateEnabled() reports false until the owner calls this once.
    void enableUpdate() override { updateEnabled_ = true; }
    void disableUpdate() override { updateEnabled_ = false; }
    bool updateEnabled() const override { return updateEnabled_; }
    void destroy() override;

    // From the grab to the last bite.
    bool isCharacterEating() const { return state_ == State::GRAB_SANDWICH || state_ == State::EATING; }
    State state() const { return state_; }
    const std::shared_ptr<runtime::MovieClip>& eatingMask() const { return mask_; }
    // Returns a reference to a shared_ptr, so the result has to name a pointer that outlives the
    // call, never a local. A caller that wants to keep the controller should copy it.
    const std::shared_ptr<TeatimeTableCharacterController>& controller(const std::string& ref) const;
    const std::shared_ptr<CrumbsEmitter>& crumbs() const { return crumbs_; }
    const std::shared_ptr<runtime::particles::BitmapRenderer>& crumbsRenderer() const { return renderer_; }

private:
    std::shared_ptr<TeatimeTableCharacterController> makeController(const std::string& skinName,
                                                                    const std::string& ref, const std::string& name,
                                                                    const std::string& description, int tabIndex);
    void setUpSandwich();
    void putSandwichOnPlate();
    void setState(State state);
    void stepEating();
    // The bare pointer carries no ownership; code that needs the controller after this call must
    // go through one of the shared_ptr members.
    void handleCharAnimComplete(AbstractCharacterController* which);
    void handleSelectedAnimComplete();
    void handleCharClick(std::string ref);
    void handleCharRollOver(std::string ref);
    void handleNoise(runtime::Event& event);
    std::shared_ptr<runtime::MovieClip> plateMarker() const;

    std::shared_ptr<TeatimeTableGameModel> model_;
    std::shared_ptr<runtime::MovieClip> skin_;
    std::shared_ptr<cranix::IAssetProvider> assets_;
    std::shared_ptr<runtime::Signal<std::string>> interactivity_;
    std::shared_ptr<runtime::Sprite> sandwichContainer_;
    std::shared_ptr<runtime::BitmapData> sandwichData_;
    std::shared_ptr<runtime::MovieClip> mask_;
    std::shared_ptr<TeatimeTableCharacterController> bix_;
    std::shared_ptr<TeatimeTableCharacterController> nuna_;
    // A controller held both here and in bix_ or nuna_ lives until both pointers let go.
    std::shared_ptr<TeatimeTableCharacterController> selected_;
    std::shared_ptr<TeatimeTableCharacterController> observer_;
    std::shared_ptr<CrumbsEmitter> crumbs_;
    std::shared_ptr<runtime::particles::BitmapRenderer> renderer_;
    std::string reaction_;
    State state_ = State::WAITING;
    bool updateEnabled_ = false;
    bool destroyed_ = false;
};

}  // namespace app
