#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/geom/Geometry.h"

namespace runtime {
class MovieClip;
}

namespace app {

// One paint pot of the game skin. Its colour is written in its instance
// name, "palette_0x28B8F5" (hexadecimal after "0x") or "palette_2668789"
// (decimal); each dunk shows its paint one frame lower, down to its last
// frame.
class BungeePaletteZone {
public:
    // Throws std::invalid_argument without a pot clip or a front clip.
    BungeePaletteZone(std::shared_ptr<runtime::MovieClip> potClip, std::shared_ptr<runtime::MovieClip> frontClip);

    // The colour text read as a number; text that is no number reads 0.
    uint32_t colRef() const;
    const std::string& colourText() const { return colourText_; }
    // The pot's position on the stage.
    runtime::Point pos() const;
    void dunk();

    const std::shared_ptr<runtime::MovieClip>& potClip() const { return potClip_; }
    const std::shared_ptr<runtime::MovieClip>& frontClip() const { return frontClip_; }

    // The number a colour text stands for, 0 for anything but a decimal
    // numeral or "0x" and a hexadecimal one.
    static uint32_t parseColour(const std::string& text);

private:
    std::shared_ptr<runtime::MovieClip> potClip_;
    std::shared_ptr<runtime::MovieClip> frontClip_;
    std::string colourText_;
};

}  // namespace app
