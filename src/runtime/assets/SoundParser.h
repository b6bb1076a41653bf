#pragma once

#include <pugixml.hpp>

#include "runtime/assets/ParseContext.h"
#include "runtime/audio/SoundRecipe.h"

namespace runtime {

// Reads the recipe of a <sound> element:
//   <sound name="click" recipe="tone" duration="30" hz="880" amplitude="0.4"
//          waveform="sine" attack="2" decay="20" sustain="0" release="8"/>
// recipe: silence, tone, chord, chirp, noise, melody or babble; duration in
// milliseconds; hz a list of frequencies; seed for noise and babble.
class SoundParser {
public:
    static SoundRecipe parse(const pugi::xml_node& node, ParseContext& context);
};

}  // namespace runtime
