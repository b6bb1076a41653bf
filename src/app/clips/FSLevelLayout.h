#pragma once

#include "app/view/flying_squirrel/FlyingSquirrelWorld.h"

namespace runtime {
class AssetLibrary;
}

namespace app {

// The flying squirrel's level, drawn in the asset library: Bix, Nuna, the
// fruit trees, bushes, boosts, rocks, the finish and the scenery tiles.
class FSLevelLayout : public FlyingSquirrelWorld {
public:
    static constexpr const char* CLASS_NAME = "FSLevelLayout";

    FSLevelLayout() { setClassName(CLASS_NAME); }

    // Binds the level and each of its pieces to its class.
    static void bindClasses(runtime::AssetLibrary& library);
};

}  // namespace app
