/*
 * Scales one random draw to an index into the pool and hands the particle that entry.
 */
#include "runtime/particles/SharedImages.h"

#include <algorithm>

#include "runtime/core/Random.h"
#include "runtime/particles/Particle.h"

namespace runtime::particles {

void SharedImages::initialize(Particle& particle, IRandom& random) {
    if (images_.empty()) return;
    const auto last = images_.size() - 1;
    // The min holds a draw of 1 to the last index.
    particle.image = images_[std::min(last, static_cast<size_t>(random.next() * images_.size()))];
}

}  // namespace runtime::particles
