/*
 * Rebuilds the whole list of stamps from the particles of its emitters whenever one of them
 * signals a change, or one is added or removed. emitters_ and keys_ run in parallel: the key at an
 * index removes the listener on the emitter at that index, so both must change together.
 */
#include "runtime/particles/DisplayObjectRenderer.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/particles/Emitter.h"

namespace runtime::particles {

DisplayObjectRenderer::DisplayObjectRenderer() { setClassName("DisplayObjectRenderer"); }

DisplayObjectRenderer::~DisplayObjectRenderer() {
    // The listeners hold a bare this, and an emitter may outlive the renderer.
    for (size_t i = 0; i < emitters_.size(); ++i) emitters_[i]->particlesChanged.remove(keys_[i]);
}

void DisplayObjectRenderer::addEmitter(const std::shared_ptr<Emitter>& emitter) {
    if (!emitter || std::find(emitters_.begin(), emitters_.end(), emitter) != emitters_.end()) return;
    emitters_.push_back(emitter);
    keys_.push_back(emitter->particlesChanged.add([this] { refresh(); }));
    refresh();
}

void DisplayObjectRenderer::removeEmitter(const Emitter* emitter) {
    for (size_t i = 0; i < emitters_.size(); ++i) {
        if (emitters_[i].get() != emitter) continue;
        emitters_[i]->particlesChanged.remove(keys_[i]);
        emitters_.erase(emitters_.begin() + static_cast<long>(i));
        keys_.erase(keys_.begin() + static_cast<long>(i));
        refresh();
        return;
    }
}

std::optional<Rectangle> DisplayObjectRenderer::visibleArea() const {
    const Stage* on = stage();
    if (!on) return std::nullopt;
    const Rectangle stageArea{0, 0, double(on->stageWidth()), double(on->stageHeight())};
    const Matrix toStage = concatenatedMatrix();
    if (toStage.determinant() == 0) return Rectangle{};  // flattened: nothing shows
    return toStage.inverted().transformRect(stageArea);
}

void DisplayObjectRenderer::refresh() {
    const std::optional<Rectangle> area = visibleArea();
    std::vector<Stamp> stamps;
    for (const auto& emitter : emitters_) {
        for (const auto& p : emitter->particles()) {
            if (!p.image || !(p.alpha > 0)) continue;
            // Scale and rotation come before the move, so they act about the image's own origin:
            // at scale 2 and position (100, 50), unrotated, image point (10, 0) lands on (120,
            // 50).
            Matrix placement = Matrix::scaling(p.scale, p.scale)
                                   .concat(Matrix::rotation(p.rotation))
                                   .concat(Matrix::translation(p.x, p.y));
            // Without an area, as when off the stage, no particle is culled.
            if (area && area->intersection(p.image->subtreeBounds(placement, true)).isEmpty()) continue;
            stamps.push_back({p.image, placement, p.alpha});
        }
    }
    setStamps(std::move(stamps));
}

}  // namespace runtime::particles
