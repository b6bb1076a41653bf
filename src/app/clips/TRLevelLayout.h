#pragma once

#include "app/view/trolley_run/TrolleyRunWorld.h"

namespace app {

// The trolley run's editor-drawn level (the asset symbol of that name).
class TRLevelLayout : public TrolleyRunWorld {
public:
    TRLevelLayout() { setClassName("TRLevelLayout"); }
};

}  // namespace app
