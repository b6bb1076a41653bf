#pragma once

namespace runtime {
class AssetLibrary;
}

namespace app {

// Binds the trolley run's level symbols to their classes: the level, the
// trolley, the holders, the colliders and sensors, and the tiles.
void bindTrolleyRunClips(runtime::AssetLibrary& library);

}  // namespace app
