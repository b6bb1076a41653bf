/*
 * Ties the symbols drawn for the flying squirrel level to the classes that give them behaviour:
 * the level itself, its two characters, the pickups, sensors, obstacles and scenery. The strings
 * are symbol names in the library, so renaming a symbol in the artwork means changing it here as
 * well. registerShellClasses runs this at start-up.
 */
#include "app/clips/FSLevelLayout.h"

#include "app/view/flying_squirrel/FlyingCharacter.h"
#include "app/view/flying_squirrel/FlyingSquirrelBushObstacle.h"
#include "app/view/flying_squirrel/FlyingSquirrelCollectable.h"
#include "app/view/flying_squirrel/RunningCharacter.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/obstacles/AnimatingObstacle.h"
#include "app/view/scroller_game/obstacles/Boundary.h"
#include "app/view/scroller_game/obstacles/StaticObstacle.h"
#include "app/view/scroller_game/sensors/BoostSensor.h"
#include "app/view/scroller_game/sensors/EndLevelSensor.h"
#include "app/view/scroller_game/sensors/SpeedReductionSensor.h"
#include "app/view/scroller_game/tiles/AnimatingTile.h"
#include "app/view/scroller_game/tiles/Background.h"
#include "app/view/scroller_game/tiles/Foreground.h"
#include "runtime/assets/AssetLibrary.h"

namespace app {

void FSLevelLayout::bindClasses(runtime::AssetLibrary& library) {
    library.bindClass<FSLevelLayout>(CLASS_NAME);
    library.bindClass<FlyingCharacter>("Bix");
    library.bindClass<RunningCharacter>("KitFSNuna");
    // These ten symbols share one class, so the class alone cannot tell an Apple from a
    // KitFSEndHolder.
    for (const char* holder : {"Apple", "Guava", "Lemon", "Orange", "KitFSBushHolder", "KitFSHighBushHolder",
                               "KitFSBoostHolder", "KitFSRockSpireHolder", "KitFSRockLedgeHolder", "KitFSEndHolder"})
        library.bindClass<ContainerClip>(holder);
    library.bindClass<FlyingSquirrelCollectable>("FSCollectableCollider");
    library.bindClass<SpeedReductionSensor>("FSReductionSpeedSensor");
    library.bindClass<BoostSensor>("FSBoostSensor");
    library.bindClass<EndLevelSensor>("FSLevelEndSensor");
    library.bindClass<StaticObstacle>("FSRockCollider");
    // The symbol named for a static collider gets the bush class, while the plain StaticObstacle
    // belongs to the rocks above.
    library.bindClass<FlyingSquirrelBushObstacle>("FSStaticCollider");
    library.bindClass<AnimatingObstacle>("FSAnimatingObstacleCollider");
    library.bindClass<Boundary>("FSBoundaryCollider");
    // Each scenery layer has four symbols and one class; a fifth drawing would need its name added
    // to the list.
    for (const char* tile : {"Background1", "Background2", "Background3", "Background4"})
        library.bindClass<Background>(tile);
    for (const char* tile : {"Foreground1", "Foreground2", "Foreground3", "Foreground4"})
        library.bindClass<Foreground>(tile);
    library.bindClass<AnimatingTile>("GroundAnimationTile");
}

}  // namespace app
