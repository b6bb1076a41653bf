/*
 * Reads a paint pot's colour from its clip name and shows the paint sinking. The constructor cuts
 * the colour text out once, and colRef() parses it again on each call. dunk() steps the pot and
 * front clips together, which is why both are stopped at the start.
 */
#include "app/view/bungee_vine/drawing/BungeePaletteZone.h"

#include <charconv>
#include <stdexcept>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace app {

namespace {

// The piece after the first "_", up to a second one.
std::string colourTextOf(const std::string& name) {
    // "palette_2668789_1" gives "2668789"; a name without "_" gives an empty text, which later
    // reads as 0.
    auto start = name.find('_');
    if (start == std::string::npos) return "";
    auto end = name.find('_', start + 1);
    return name.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

}  // namespace

BungeePaletteZone::BungeePaletteZone(std::shared_ptr<runtime::MovieClip> potClip,
                                     std::shared_ptr<runtime::MovieClip> frontClip)
    : potClip_(std::move(potClip)), frontClip_(std::move(frontClip)) {
    // The pot is checked first because the next message uses its name.
    if (!potClip_) throw std::invalid_argument("BungeePaletteZone: no pot clip");
    if (!frontClip_) throw std::invalid_argument("BungeePaletteZone: no front clip for " + potClip_->name());
    colourText_ = colourTextOf(potClip_->name());
    potClip_->stop();
    frontClip_->stop();
}

uint32_t BungeePaletteZone::parseColour(const std::string& text) {
    bool hex = text.starts_with("0x");
    // from_chars does not accept a "0x" prefix itself, so it is skipped here.
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    uint32_t value = 0;
    auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    // The whole text must be used up: "12px" stops early, a bare "0x" has no digits and a value
    // over 32 bits sets the error, so each gives 0. "0x28B8F5" gives 2668789.
    bool whole = first != last && error == std::errc() && end == last;
    return whole ? value : 0;
}

uint32_t BungeePaletteZone::colRef() const { return parseColour(colourText_); }

runtime::Point BungeePaletteZone::pos() const {
    // A clip's x and y are in its parent's coordinates, so the parent does the conversion.
    runtime::Point local{potClip_->x(), potClip_->y()};
    auto* parent = potClip_->parent();
    return parent ? parent->localToGlobal(local) : local;
}

void BungeePaletteZone::dunk() {
    // The pot's frame count alone sets the limit: a pot of 3 frames standing on frame 1 moves on
    // two dunks and ignores the third.
    if (potClip_->currentFrame() >= potClip_->totalFrames()) return;
    potClip_->nextFrame();
    frontClip_->nextFrame();
}

}  // namespace app
