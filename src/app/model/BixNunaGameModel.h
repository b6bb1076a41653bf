#pragma once

#include "cranix/manager/IDestroyable.h"

namespace app {

// A game's state for the run, registered in the configuration under the
// game's id by the first build of its view and kept from then on. The base
// holds nothing; games that share state between scenes extend it.
class BixNunaGameModel : public cranix::IDestroyable {
public:
    // Back to the state of a new game; a game's start screen calls it.
    virtual void reset() {}
    void destroy() override {}
};

}  // namespace app
