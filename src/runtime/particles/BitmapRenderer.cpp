/*
 * Clips drawing to the same canvas rectangle that visibleArea culls particles against.
 */
#include "runtime/particles/BitmapRenderer.h"

namespace runtime::particles {

BitmapRenderer::BitmapRenderer(const Rectangle& canvas) : canvas_(canvas) {
    setClassName("BitmapRenderer");
    setClip(canvas);
}

}  // namespace runtime::particles
