/*
 * Closes a view through its background clip. `init` finds the clip and listens to it,
 * `handleClick` stops listening and navigates, and both `destroy` and the destructor end the
 * listening in case no click came.
 */
#include "app/view/ClickDismissableView.h"

#include <stdexcept>

#include "cranix/scene/NavigationTable.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/events/MouseEvent.h"
#include "utils/injection/ClassTable.h"

namespace app {

// Covers a view dropped without `destroy`: the clip may live longer than the view, and a listener
// added with a bare `this` must not.
ClickDismissableView::~ClickDismissableView() { stopListeningToBackground(); }

const utils::ClassDescription& ClickDismissableView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<ClickDismissableView>("ClickDismissableView").base<BixNunaBaseView>();
    return table;
}

void ClickDismissableView::init() {
    BixNunaBaseView::init();
    if (!_sceneSkin) return;
    bg = _sceneSkin->getChildByName(BG);
    if (!bg) return;
    const auto self = std::static_pointer_cast<ClickDismissableView>(weak_from_this().lock());
    if (self) {
        bg->addEventListener(runtime::MouseEvent::CLICK, self, &ClickDismissableView::handleClick);
    } else {
        bg->addEventListener(runtime::MouseEvent::CLICK, this, &ClickDismissableView::handleClick);
    }
    bg->setAlpha(0);
}

void ClickDismissableView::handleClick(runtime::Event&) {
    // Comes before the checks, so even a click that ends in the throw below is the last one
    // handled.
    stopListeningToBackground();
    if (isDestroyed()) return;
    const auto node = navigationTable ? navigationTable->getNavigationNode(CLOSE) : runtime::XmlElement();
    if (node.isNull()) throw std::runtime_error(viewTitle + ": the view element declares no \"close\" navigation");
    navigateTo(node);
}

void ClickDismissableView::stopListeningToBackground() {
    if (bg) bg->removeEventListener(runtime::MouseEvent::CLICK, this, &ClickDismissableView::handleClick);
}

void ClickDismissableView::destroy() {
    if (isDestroyed()) return;
    // Needs `bg`, so it runs before the reset; the destructor's later call then finds null and
    // does nothing.
    stopListeningToBackground();
    bg.reset();
    BixNunaBaseView::destroy();
}

}  // namespace app
