#include "runtime/render/FrameRenderer.h"

#include "runtime/render/StageRenderer.h"

namespace runtime {

DamageRegion FrameRenderer::render(const Stage& stage, cairo_surface_t* target) {
    StageRenderer::render(stage, target);
    return {{0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)}};
}

}  // namespace runtime
