#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IInteractable.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "utils/accessibility/IAccessible.h"
#include "utils/injection/ClassDescription.h"
#include "utils/ui/TabData.h"

namespace runtime {
class FocusEvent;
class MouseEvent;
}  // namespace runtime

namespace utils {

// A button over an authored clip. The button takes the clip's place in the
// display tree (same parent, index, name and transform) and holds the clip,
// untransformed, as its only child. It shows the clip's labelled frames for
// its states ("up", "over" under the pointer or with focus, "disabled"; a
// missing label shows frame 1), plays a click sound and then calls its click
// function with its click parameters.
//
// Made in two steps so overrides run: ClipButton::make<T>(args...) builds a
// T (a subclass takes a Key as its first constructor argument and hands it
// on) and then calls init(), which listens to the clip and enables the
// button through the most derived enableInteraction.
//
// The click function may destroy the button (and its owner) inside the
// call: the dispatch keeps the button alive and nothing touches it after
// the call. A destroyed button ignores calls and input.
class ClipButton : public runtime::Sprite,
                   public IAccessible,
                   public cranix::IInteractable,
                   public cranix::IDestroyable {
public:
    using ClickParams = std::vector<std::any>;
    using ClickFunction = std::function<void(const ClickParams&)>;

    // Passed by make() to constructors only.
    class Key {
        friend class ClipButton;
        Key() = default;
    };

    // Class-wide frame labels; the bootstrap sets "up" and "over".
    static inline std::string defaultEnabledLabel = "_up";
    static inline std::string overLabel = "_over";
    static inline std::string disabledLabel = "disabled";

    static inline const std::string DEFAULT_CLICK_SOUND = "default_button_sound_click";
    static inline const std::string DEFAULT_OVER_SOUND = "default_button_sound_over";

    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto button = std::make_shared<T>(Key(), std::forward<Args>(args)...);
        static_cast<ClipButton&>(*button).init();
        return button;
    }
    // Throws std::invalid_argument when `clip` is null or not a MovieClip.
    static std::shared_ptr<ClipButton> create(const std::shared_ptr<runtime::DisplayObject>& clip,
                                              ClickFunction onClick = {},
                                              std::optional<ClickParams> onClickParams = std::nullopt);

    ClipButton(Key, const std::shared_ptr<runtime::DisplayObject>& clip, ClickFunction onClick = {},
               std::optional<ClickParams> onClickParams = std::nullopt);
    ~ClipButton() override;

    // Called on each click with the click parameters (an empty list for none).
    ClickFunction onClick;
    std::optional<ClickParams> onClickParams;
    // Sound ids; an empty one, or one that is not registered, plays nothing.
    std::string onOverSoundRef = DEFAULT_OVER_SOUND;
    std::string onClickSoundRef = DEFAULT_CLICK_SOUND;

    static const ClassDescription& typeDescription();

    void enableInteraction() override;
    void disableInteraction() override;
    bool isInteractable() const override { return isEnabled_; }

    // Clears the stage focus if the clip holds it.
    void flushTabFocus();
    // The clip is on the stage and is its focus.
    bool hasTabFocus() const;
    // Computes the tab index and logs it; sets nothing. Returns the index.
    int setTabIndex(const TabData& data);
    using runtime::InteractiveObject::setTabIndex;
    // Registers the clip with the AccessibilityManager.
    void makeAccessible(const std::string& name, const std::string& description, int startTabIndex) override;

    void destroy() override;
    bool isDestroyed() const { return destroyed_; }

    // The wrapped clip; null once destroyed.
    const std::shared_ptr<runtime::MovieClip>& clip() const { return clip_; }

protected:
    // Listens to the clip and enables the button; make() calls it once.
    virtual void init();

    virtual void showDefaultEnabledState();
    virtual void showEnabledOverState();
    virtual void showDisabledState();
    // The label's frame, else frame 1; stops there.
    void showLabel(const std::string& label);
    // Plays the sound on the effects channel when the id is set and registered.
    static void playEffect(const std::string& soundId);
    // Switches the clip's pointer input and tab focus.
    void setClipInteractive(bool on);

    virtual void handleMouseClick(runtime::MouseEvent& event);
    virtual void handleMouseOver(runtime::MouseEvent& event);
    virtual void handleMouseOut(runtime::MouseEvent& event);
    virtual void handleFocusIn(runtime::FocusEvent& event);
    virtual void handleFocusOut(runtime::FocusEvent& event);
    virtual void addClipEventListeners();
    virtual void removeClipEventListeners();

    std::shared_ptr<runtime::MovieClip> clip_;
    bool isEnabled_ = true;
    bool destroyed_ = false;

private:
    static std::shared_ptr<runtime::MovieClip> requireClip(const std::shared_ptr<runtime::DisplayObject>& clip);
    void takePlaceOf(runtime::MovieClip& clip);
};

}  // namespace utils
