/*
 * Renders the swatch of a gradient figure at the first request and hands out the stored one
 * afterwards, keyed by the figure's address rather than its content.
 */
#include "runtime/assets/GradientSwatches.h"

#include "runtime/assets/BitmapRasterizer.h"
#include "runtime/assets/DrawingPaths.h"

namespace runtime {

const GradientSwatches::Swatch& GradientSwatches::of(const PrimitiveData& figure) {
    auto found = swatches_.find(&figure);
    if (found != swatches_.end()) return found->second;
    Swatch swatch;
    swatch.bitmap = BitmapRasterizer::gradientSwatch(*figure.fill, DrawingPaths::bounds(figure.figure), swatch.origin);
    // Map entries do not move when others are added, so the returned reference stays valid.
    return swatches_.emplace(&figure, std::move(swatch)).first->second;
}

}  // namespace runtime
