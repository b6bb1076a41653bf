/*
 * Declares the controller that makes an animated character clip interactive. The owner subscribes
 * to the three signals and switches input with enableInteraction() and disableInteraction(), while
 * the private handlers turn clip events into those signals. Input is already on when the
 * constructor returns, so an owner that wants a passive character must disable it. After destroy()
 * the signals are null and must not be used.
 */
#pragma once

#include <string>

#include "app/view/common/AbstractCharacterController.h"
#include "cranix/manager/IInteractable.h"
#include "runtime/events/EventDispatcher.h"

namespace runtime {
class Event;
}

namespace app {

// A tea-time friend: its animations, plus a tap, the pointer rolling over and
// off, keyboard focus, accessibility and the plate landing during "plateReturn".
class TeatimeTableCharacterController : public AbstractCharacterController, public cranix::IInteractable {
public:
    static constexpr const char* BIXNUNA_CHAR_BIX = "bix";
    static constexpr const char* BIXNUNA_CHAR_NUNA = "nuna";
    static constexpr const char* BIXNUNA_CHAR_ANIM_CHEWING = "chewing";
    static constexpr const char* BIXNUNA_CHAR_ANIM_HAPPY = "happy";
    static constexpr const char* BIXNUNA_CHAR_ANIM_REALLY_HAPPY = "reallyHappy";
    static constexpr const char* BIXNUNA_CHAR_ANIM_UNHAPPY = "unhappy";
    static constexpr const char* BIXNUNA_CHAR_ANIM_REALLY_UNHAPPY = "reallyUnhappy";
    static constexpr const char* BIXNUNA_CHAR_ANIM_GRAB_SANDWICH = "grabSandwich";
    static constexpr const char* BIXNUNA_CHAR_ANIM_WATCHING = "watching";
    static constexpr const char* BIXNUNA_CHAR_ANIM_WATCHING_REACTION = "watching_react";
    static constexpr const char* BIXNUNA_CHAR_ANIM_PRE_REACTION = "pre_reaction";
    static constexpr const char* BIXNUNA_CHAR_ANIM_ATTRACTOR = "attractor";
    static constexpr const char* BIXNUNA_CHAR_ANIM_PLATE_RETURN = "plateReturn";
    static constexpr const char* BIXNUNA_CHAR_ANIM_SELECTED_STATE = "hitState";
    // Compared with the clip's current label as well as naming an animation, so it must match the
    // label in the artwork exactly; otherwise a roll-out is ignored.
    static constexpr const char* BIXNUNA_CHAR_ANIM_ROLL_OVER = "stateRollOver";
    static constexpr const char* BIXNUNA_CHAR_ANIM_ROLL_OUT = "stateRollOut";
    // The bubbling event the plate-return clips send when the plate is down.
    static constexpr const char* PLATE_EVENT = "plate";

    // The skin must not be null: the constructor starts the idle animation and sets up the clip
    // without testing it.
    TeatimeTableCharacterController(std::shared_ptr<runtime::MovieClip> skin, std::string ref);

    // The pointer rolled over and has neither left (during the roll-over) nor tapped.
    bool mouseOver = false;

    // Held by shared pointer so that a dispatch can keep its signal alive while a listener
    // destroys the controller.
    std::shared_ptr<runtime::Signal<std::string>> clickedSignal = std::make_shared<runtime::Signal<std::string>>();
    std::shared_ptr<runtime::Signal<std::string>> rolloverSignal = std::make_shared<runtime::Signal<std::string>>();
    std::shared_ptr<runtime::Signal<>> plateSignal = std::make_shared<runtime::Signal<>>();

    const std::shared_ptr<runtime::MovieClip>& clip() const { return skin(); }
    // Empty when there is no clip.
    std::string currentAnimRef() const;

    void enableInteraction() override;
    void disableInteraction() override;
    bool isInteractable() const override { return enabled_; }

    void makeAccessible(const std::string& name, const std::string& description, int startTabIndex);
    bool hasTabFocus() const;
    // Clears the stage's focus only if this clip holds it, so focus elsewhere is left alone.
    void flushTabFocus();

    void destroy() override;

private:
    // Covers roll-over and focus-in together; click and roll-out are handled by
    // enableInteraction() and disableInteraction().
    void armRollOver();
    void disarmRollOver();
    void onClick(runtime::Event&);
    void onRollOver(runtime::Event&);
    void onRollOut(runtime::Event&);
    void onFocusIn(runtime::Event&);
    void onPlate(runtime::Event&);

    // False only until the constructor calls enableInteraction().
    bool enabled_ = false;
};

}  // namespace app
