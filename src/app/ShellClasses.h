#pragma once

namespace app {

// Adds every scene and view class that configuration may name to the scene
// factory's class registry under the dotted name a `class` attribute writes
// ("bixandnuna.scene.HubScene", "bixandnuna.view.HubSceneView", ...),
// and binds the game levels' library symbols to their classes.
// Call it once at start-up, before the first scene tree is built; calling
// it again changes nothing.
void registerShellClasses();

}  // namespace app
