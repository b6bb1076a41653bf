/*
 * Forwards a draw to whichever pointer kind the variant holds, with a null pointer of either kind,
 * as in a default-constructed source, counting as nothing to draw.
 */
#include "easelkit/create/canvas/layerable/layers/CanvasSource.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/render/BitmapData.h"

namespace easelkit {

void CanvasSource::drawInto(runtime::BitmapData& target, const runtime::BitmapDrawOptions& options) const {
    std::visit(
        [&](const auto& source) {
            if (source) target.draw(*source, options);
        },
        source_);
}

bool CanvasSource::isNull() const {
    return std::visit([](const auto& source) { return source == nullptr; }, source_);
}

}  // namespace easelkit
