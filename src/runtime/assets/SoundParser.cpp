/*
 * Reads a sound recipe from one XML element, attribute by attribute. Amplitude and envelope fall
 * back to the values of a default-made recipe, while the duration falls back to 0.
 */
#include "runtime/assets/SoundParser.h"

#include "runtime/assets/AssetLimits.h"
#include "runtime/assets/AttributeReader.h"

namespace runtime {

SoundRecipe SoundParser::parse(const pugi::xml_node& node, ParseContext& context) {
    AttributeReader a(node, context);
    // The name is no part of the recipe, so the result is dropped.
    a.text("name");
    SoundRecipe recipe;
    // The index of the word is cast to the enum, so the words must keep the order of Kind's
    // values; the fallback index 1 is "tone". The waveform below works the same way, with "sine"
    // at 0.
    recipe.kind = static_cast<SoundRecipe::Kind>(
        a.choice("recipe", {"silence", "tone", "chord", "chirp", "noise", "melody", "babble"}, 1));
    recipe.durationMs = a.number("duration", 0);
    recipe.frequencies = a.numbers("hz");
    recipe.amplitude = a.number("amplitude", recipe.amplitude);
    recipe.waveform = static_cast<Waveform>(a.choice("waveform", {"sine", "square", "triangle", "saw"}, 0));
    recipe.seed = static_cast<uint64_t>(a.number("seed", 0, AssetLimits::MAX_SEED, 0));
    recipe.envelope.attackMs = a.number("attack", recipe.envelope.attackMs);
    recipe.envelope.decayMs = a.number("decay", recipe.envelope.decayMs);
    recipe.envelope.sustain = a.number("sustain", recipe.envelope.sustain);
    recipe.envelope.releaseMs = a.number("release", recipe.envelope.releaseMs);
    // Stays last, after every attribute has been asked for.
    a.finish();
    return recipe;
}

}  // namespace runtime
