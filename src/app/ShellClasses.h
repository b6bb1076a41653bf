#pragma once

namespace app {

// Adds the application's scene classes and its two view bases to the scene
// factory's class registry under the dotted names configuration writes
// ("bixandnuna.scene.HubScene", "bixandnuna.view.GameSceneView", ...).
// Call it once at start-up, before the first scene tree is built; calling
// it again changes nothing.
void registerShellClasses();

}  // namespace app
