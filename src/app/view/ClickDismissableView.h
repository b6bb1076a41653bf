#pragma once

#include <memory>

#include "app/view/BixNunaBaseView.h"

namespace runtime {
class Event;
}

namespace app {

// A view that closes on a click on its background: the skin's child "bg" is
// made fully transparent, still takes clicks, and the first click on it
// follows the view's own "close" element (the listener goes first, so two
// quick clicks close once).
class ClickDismissableView : public BixNunaBaseView {
public:
    static constexpr const char* BG = "bg";
    static constexpr const char* CLOSE = "close";

    using BixNunaBaseView::BixNunaBaseView;
    ~ClickDismissableView() override;

    static const utils::ClassDescription& typeDescription();

    void init() override;
    void destroy() override;

    // Null without a skin or a "bg" child.
    const std::shared_ptr<runtime::DisplayObject>& background() const { return bg; }

protected:
    // Throws when the view element declares no "close" navigation.
    void handleClick(runtime::Event& event);

    std::shared_ptr<runtime::DisplayObject> bg;

private:
    void stopListeningToBackground();
};

}  // namespace app
