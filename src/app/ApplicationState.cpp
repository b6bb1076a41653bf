/*
 * Puts the framework's state back first, then the application's own statics: the scale factor, the
 * shared UI configuration, the view frames and the screen positioning.
 */
#include "app/ApplicationState.h"

#include "app/main.h"
#include "app/utils/ScreenPositioningHelper.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/common/ViewFrameManager.h"
#include "cranix/synapta/FrameworkState.h"

namespace app {

void ApplicationState::reset() {
    cranix::FrameworkState::reset();
    main::scaleFactor = 1;
    CommonUIFactory::config.reset();
    ViewFrameManager::reset();
    ScreenPositioningHelper::reset();
}

}  // namespace app
