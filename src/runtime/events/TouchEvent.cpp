/*
 * Renders a touch event as text with its point id, primary flag and stage position; the local
 * point is left out.
 */
#include "runtime/events/TouchEvent.h"

#include "runtime/core/NumberFormat.h"

namespace runtime {

std::string TouchEvent::toString() const {
    return formatToString("TouchEvent", " touchPointID=" + std::to_string(touchPointID_) +
                                            (primary_ ? " isPrimaryTouchPoint=true" : " isPrimaryTouchPoint=false") +
                                            " stageX=" + formatNumber(stageX_) + " stageY=" + formatNumber(stageY_));
}

}  // namespace runtime
