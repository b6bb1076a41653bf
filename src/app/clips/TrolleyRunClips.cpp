/*
 * Connects the names of the trolley run's level symbols to C++ classes by calling bindClass on the
 * given library, and keeps no state of its own. Several names may share one class, so another
 * symbol of an existing sort only needs its name added to the right list.
 */
#include "app/clips/TrolleyRunClips.h"

#include "app/clips/TRLevelLayout.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/collectables/Collectable.h"
#include "app/view/scroller_game/obstacles/AnimatingObstacle.h"
#include "app/view/scroller_game/obstacles/Boundary.h"
#include "app/view/scroller_game/obstacles/StaticObstacle.h"
#include "app/view/scroller_game/sensors/EndLevelSensor.h"
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"
#include "app/view/scroller_game/tiles/AnimatingTile.h"
#include "app/view/scroller_game/tiles/Background.h"
#include "app/view/scroller_game/tiles/Foreground.h"
#include "app/view/trolley_run/TrolleyRunCharacter.h"
#include "runtime/assets/AssetLibrary.h"

namespace app {

void bindTrolleyRunClips(runtime::AssetLibrary& library) {
    library.bindClass<TRLevelLayout>("TRLevelLayout");
    library.bindClass<TrolleyRunCharacter>("BixAndNunaNew");
    // The names are lookup keys and must match the symbols letter for letter, including the
    // capitals of "Peanut" and "Radish" among the lower-case food names.
    for (const char* holder : {"cheese", "chocolate", "ketchup", "lettuce", "onion", "Peanut", "pineapple", "Radish",
                               "TRBush1", "TRBush2", "TRBush3", "TRRock1", "TRRock2", "TRRock3", "TRRock4", "TRRock5",
                               "TRStump1", "TRStump2", "KitTREndHolder"})
        library.bindClass<ContainerClip>(holder);
    library.bindClass<Collectable>("CollectableCollider");
    library.bindClass<SpeedReductionSensor>("KitBushSensor");
    // These three names share StaticObstacle, while "AnimatingObstacleCollider" and
    // "BoundaryCollider" below have classes of their own.
    for (const char* solid : {"RockCollider", "TRStumpCollider", "StaticCollider"})
        library.bindClass<StaticObstacle>(solid);
    library.bindClass<AnimatingObstacle>("AnimatingObstacleCollider");
    library.bindClass<Boundary>("BoundaryCollider");
    library.bindClass<EndLevelSensor>("LevelEndSensor");
    for (const char* tile : {"TRBackground1", "TRBackground2", "TRBackground1Mid", "TRBackground2Mid"})
        library.bindClass<Background>(tile);
    // The near tiles get Foreground where the list above gets Background, so a name in the wrong
    // list gets the other class's behaviour.
    for (const char* tile : {"TRForeground1", "TRForeground2", "TRForeground3"}) library.bindClass<Foreground>(tile);
    library.bindClass<AnimatingTile>("GroundAnimationTile");
}

}  // namespace app
