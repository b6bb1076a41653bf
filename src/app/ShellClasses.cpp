/*
 * Connects names found in data to C++ classes, in two separate lookups. The first is the scene
 * factory's registry, which turns the class names written in configuration into scenes and views.
 * The second is the built-in asset library, where drawn symbols of the flying squirrel and trolley
 * run levels are tied to the classes that drive them. A new scene or view that configuration is to
 * name needs its header included here, as its CLASS_NAME can only be read from the full class, and
 * an entry in the list.
 */
#include "app/ShellClasses.h"

#include "app/clips/FSLevelLayout.h"
#include "app/clips/TrolleyRunClips.h"
#include "app/scene/BixNunaBaseScene.h"
#include "app/scene/BixNunaRootScene.h"
#include "app/scene/GameScene.h"
#include "app/scene/HubScene.h"
#include "app/scene/IntroScene.h"
#include "app/scene/OutroScene.h"
#include "app/scene/ParentsScene.h"
#include "app/scene/PlayModeScene.h"
#include "app/scene/ResultsScene.h"
#include "app/scene/StartScene.h"
#include "app/view/BixNunaBaseView.h"
#include "app/view/GameSceneView.h"
#include "app/view/HowToPlayView.h"
#include "app/view/HubSceneView.h"
#include "app/view/IntroSceneView.h"
#include "app/view/OutroSceneView.h"
#include "app/view/ParentsGateSceneView.h"
#include "app/view/ParentsSceneView.h"
#include "app/view/PlayModeSceneView.h"
#include "app/view/StartSceneView.h"
#include "app/view/TitlesSceneView.h"
#include "app/view/VidGallerySceneView.h"
#include "app/view/bungee_vine/BungeeResultsSceneView.h"
#include "app/view/bungee_vine/BungeeVineGameView.h"
#include "app/view/flower_grab/FlowerGrabGameView.h"
#include "app/view/flying_squirrel/FlyingSquirrelGameView.h"
#include "app/view/main_title/TitleMainView.h"
#include "app/view/musical_garden/MusicalGardenGameView.h"
#include "app/view/musical_garden/MusicalGardenResultsSceneView.h"
#include "app/view/scroller_game/ScrollerGameSceneView.h"
#include "app/view/splashscene/SplashSceneView.h"
#include "app/view/teatime_table/TeaTimeTableStartSceneView.h"
#include "app/view/teatime_table/TeaTimeTableViewFeeding.h"
#include "app/view/teatime_table/TeaTimeTableViewMaking.h"
#include "app/view/trolley_run/TrolleyRunGameView.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "cranix/synapta/SynaptaScene.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/assets/AssetLibrary.h"

namespace app {

using cranix::RegisteredClass;

void registerShellClasses() {
    // The registry key comes from each class's own CLASS_NAME, so changing that constant also
    // changes what configuration has to write. Type and constant are given separately in an entry:
    // when copying a line, change both, because a mismatch still compiles and files one class
    // under another's name. An entry covers its own name only. Registering BixNunaBaseScene, for
    // example, does not make HubScene available, and HubScene and HubSceneView each need their own
    // line, one through scene and one through view.
    cranix::SynaptaSceneFactory::activate({
        RegisteredClass::scene<cranix::SynaptaRootScene>(cranix::SynaptaRootScene::CLASS_NAME),
        RegisteredClass::scene<cranix::SynaptaScene>(cranix::SynaptaScene::CLASS_NAME),
        RegisteredClass::scene<BixNunaRootScene>(BixNunaRootScene::CLASS_NAME),
        RegisteredClass::scene<BixNunaBaseScene>(BixNunaBaseScene::CLASS_NAME),
        RegisteredClass::scene<GameScene>(GameScene::CLASS_NAME),
        RegisteredClass::scene<HubScene>(HubScene::CLASS_NAME),
        RegisteredClass::scene<IntroScene>(IntroScene::CLASS_NAME),
        RegisteredClass::scene<StartScene>(StartScene::CLASS_NAME),
        RegisteredClass::scene<PlayModeScene>(PlayModeScene::CLASS_NAME),
        RegisteredClass::scene<ResultsScene>(ResultsScene::CLASS_NAME),
        RegisteredClass::scene<OutroScene>(OutroScene::CLASS_NAME),
        RegisteredClass::scene<ParentsScene>(ParentsScene::CLASS_NAME),
        RegisteredClass::view<BixNunaBaseView>(BixNunaBaseView::CLASS_NAME),
        RegisteredClass::view<GameSceneView>(GameSceneView::CLASS_NAME),
        RegisteredClass::view<SplashSceneView>(SplashSceneView::CLASS_NAME),
        RegisteredClass::view<TitleMainView>(TitleMainView::CLASS_NAME),
        RegisteredClass::view<HubSceneView>(HubSceneView::CLASS_NAME),
        RegisteredClass::view<MusicalGardenResultsSceneView>(MusicalGardenResultsSceneView::CLASS_NAME),
        RegisteredClass::view<ParentsGateSceneView>(ParentsGateSceneView::CLASS_NAME),
        RegisteredClass::view<ParentsSceneView>(ParentsSceneView::CLASS_NAME),
        RegisteredClass::view<VidGallerySceneView>(VidGallerySceneView::CLASS_NAME),
        RegisteredClass::view<StartSceneView>(StartSceneView::CLASS_NAME),
        RegisteredClass::view<PlayModeSceneView>(PlayModeSceneView::CLASS_NAME),
        RegisteredClass::view<TitlesSceneView>(TitlesSceneView::CLASS_NAME),
        RegisteredClass::view<OutroSceneView>(OutroSceneView::CLASS_NAME),
        RegisteredClass::view<IntroSceneView>(IntroSceneView::CLASS_NAME),
        RegisteredClass::view<HowToPlayView>(HowToPlayView::CLASS_NAME),
        RegisteredClass::view<ScrollerGameSceneView>(ScrollerGameSceneView::CLASS_NAME),
        RegisteredClass::view<FlyingSquirrelGameView>(FlyingSquirrelGameView::CLASS_NAME),
        RegisteredClass::view<TrolleyRunGameView>(TrolleyRunGameView::CLASS_NAME),
        RegisteredClass::view<MusicalGardenGameView>(MusicalGardenGameView::CLASS_NAME),
        RegisteredClass::view<TeaTimeTableStartSceneView>(TeaTimeTableStartSceneView::CLASS_NAME),
        RegisteredClass::view<TeaTimeTableViewMaking>(TeaTimeTableViewMaking::CLASS_NAME),
        RegisteredClass::view<TeaTimeTableViewFeeding>(TeaTimeTableViewFeeding::CLASS_NAME),
        RegisteredClass::view<FlowerGrabGameView>(FlowerGrabGameView::CLASS_NAME),
        RegisteredClass::view<BungeeVineGameView>(BungeeVineGameView::CLASS_NAME),
        RegisteredClass::view<BungeeResultsSceneView>(BungeeResultsSceneView::CLASS_NAME),
    });
    // The level is missing from the list above because it is reached through its library symbol
    // and not through a class attribute. The bindings go into the built-in library alone; another
    // AssetLibrary would need its own call to bindClasses.
    FSLevelLayout::bindClasses(runtime::AssetLibrary::builtIn());
    // Uses the same built-in library, so the symbols of both games share one set of bindings, and
    // a symbol name used by one game must not be bound to a different class by the other.
    bindTrolleyRunClips(runtime::AssetLibrary::builtIn());
}

}  // namespace app
