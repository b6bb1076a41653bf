#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/Signal.h"
#include "runtime/display/StampLayer.h"

namespace runtime::particles {

class Emitter;

// Draws the particles of its emitters in its own space (the emitters'
// positions are in the same space): each particle's image at the
// particle's position, rotation, scale and alpha, drawn by the display
// renderer at the device's resolution. It redraws only when its emitters'
// particles change, and an empty renderer has nothing to draw.
//
// Particles whose image lies wholly outside the visible area are left out,
// so a particle thrown far away costs nothing and never reaches the
// drawing library's coordinate limits. On the stage that area is the
// stage's rectangle.
class DisplayObjectRenderer : public StampLayer {
public:
    DisplayObjectRenderer();
    ~DisplayObjectRenderer() override;

    void addEmitter(const std::shared_ptr<Emitter>& emitter);
    void removeEmitter(const Emitter* emitter);
    const std::vector<std::shared_ptr<Emitter>>& emitters() const { return emitters_; }

protected:
    // In this object's space; none draws every particle.
    virtual std::optional<Rectangle> visibleArea() const;

private:
    void refresh();

    std::vector<std::shared_ptr<Emitter>> emitters_;
    std::vector<ListenerKey> keys_;
};

}  // namespace runtime::particles
