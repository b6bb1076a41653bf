#pragma once

#include <memory>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/display/StampLayer.h"

namespace runtime::particles {

class Emitter;

// Draws the particles of its emitters within a canvas rectangle (in its own
// space; the emitters' positions are in the same space): each particle's
// image at the particle's position, rotation, scale and alpha, drawn by the
// display renderer at the device's resolution. It redraws only when its
// emitters' particles change, and an empty renderer has nothing to draw.
class BitmapRenderer : public StampLayer {
public:
    explicit BitmapRenderer(const Rectangle& canvas);
    ~BitmapRenderer() override;

    const Rectangle& canvas() const { return canvas_; }
    void addEmitter(const std::shared_ptr<Emitter>& emitter);
    void removeEmitter(const Emitter* emitter);
    const std::vector<std::shared_ptr<Emitter>>& emitters() const { return emitters_; }

private:
    void refresh();

    Rectangle canvas_;
    std::vector<std::shared_ptr<Emitter>> emitters_;
    std::vector<ListenerKey> keys_;
};

}  // namespace runtime::particles
