#pragma once

#include <vector>

#include "runtime/display/Timeline.h"
#include "runtime/particles/Emitter.h"

namespace app {

// The crumbs of a character eating: one particle per start, showing one of
// the images made once from the given classes (one of each, at random per
// crumb), starting anywhere in the 100 by 30 rectangle right of and below
// the emitter, thrown at 100 to 170 points a second, living 2 s, eased out
// (quadratic ease-in), fading, falling at 300 points a second squared,
// dragged by 0.5 and turned to where it flies. Make it with std::make_shared.
class CrumbsEmitter : public runtime::particles::Emitter {
public:
    explicit CrumbsEmitter(const std::vector<runtime::ChildFactory>& imageClasses);
};

}  // namespace app
