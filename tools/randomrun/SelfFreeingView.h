#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

namespace randomrun {

// A deliberate fault, for the random run's own test: a view that shows a
// button on the stage and, in the button's click handler, lets go of itself
// (its owner drops it) without keeping itself alive until the end of the
// frame (Context::deferRelease), then goes on using its members. The
// dispatch keeps the button and its ancestors alive, not the view.
class SelfFreeingView {
public:
    static void placeOn(runtime::Stage& stage) {
        shown = std::make_shared<SelfFreeingView>();
        auto& button = shown->button_;
        button->setName("self-freeing button");
        button->graphics().beginFill(0xff0000);
        button->graphics().drawRect(0, 0, 80, 80);
        button->setX(10);
        button->setY(stage.stageHeight() - 90);
        button->addEventListener(runtime::MouseEvent::CLICK, shown.get(), &SelfFreeingView::onClick);
        stage.addChild(button);
    }
    ~SelfFreeingView() {
        if (auto* parent = button_->parent()) parent->removeChild(button_.get());
    }

    static inline std::shared_ptr<SelfFreeingView> shown;  // its owner

private:
    void onClick(runtime::Event&) {
        shown.reset();  // the last reference: this view is gone
        ++clicks_;
    }

    std::shared_ptr<runtime::Sprite> button_ = std::make_shared<runtime::Sprite>();
    int clicks_ = 0;
};

}  // namespace randomrun
