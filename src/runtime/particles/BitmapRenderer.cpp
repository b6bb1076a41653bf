#include "runtime/particles/BitmapRenderer.h"

#include <algorithm>

#include "runtime/particles/Emitter.h"

namespace runtime::particles {

BitmapRenderer::BitmapRenderer(const Rectangle& canvas) : canvas_(canvas) {
    setClassName("BitmapRenderer");
    setClip(canvas);
}

BitmapRenderer::~BitmapRenderer() {
    for (size_t i = 0; i < emitters_.size(); ++i) emitters_[i]->particlesChanged.remove(keys_[i]);
}

void BitmapRenderer::addEmitter(const std::shared_ptr<Emitter>& emitter) {
    if (!emitter || std::find(emitters_.begin(), emitters_.end(), emitter) != emitters_.end()) return;
    emitters_.push_back(emitter);
    keys_.push_back(emitter->particlesChanged.add([this] { refresh(); }));
    refresh();
}

void BitmapRenderer::removeEmitter(const Emitter* emitter) {
    for (size_t i = 0; i < emitters_.size(); ++i) {
        if (emitters_[i].get() != emitter) continue;
        emitters_[i]->particlesChanged.remove(keys_[i]);
        emitters_.erase(emitters_.begin() + static_cast<long>(i));
        keys_.erase(keys_.begin() + static_cast<long>(i));
        refresh();
        return;
    }
}

void BitmapRenderer::refresh() {
    std::vector<Stamp> stamps;
    for (const auto& emitter : emitters_) {
        for (const auto& p : emitter->particles()) {
            if (!p.image || !(p.alpha > 0)) continue;
            Matrix placement = Matrix::scaling(p.scale, p.scale)
                                   .concat(Matrix::rotation(p.rotation))
                                   .concat(Matrix::translation(p.x, p.y));
            stamps.push_back({p.image, placement, p.alpha});
        }
    }
    setStamps(std::move(stamps));
}

}  // namespace runtime::particles
