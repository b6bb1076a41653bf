/*
 * Renders a mouse event as text, adding the stage and local points to the base event's fields.
 */
#include "runtime/events/MouseEvent.h"

#include "runtime/core/NumberFormat.h"

namespace runtime {

std::string MouseEvent::toString() const {
    return formatToString("MouseEvent", " stageX=" + formatNumber(stageX_) + " stageY=" + formatNumber(stageY_) +
                                            " localX=" + formatNumber(localX_) + " localY=" + formatNumber(localY_));
}

}  // namespace runtime
