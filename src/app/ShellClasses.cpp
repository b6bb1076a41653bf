#include "app/ShellClasses.h"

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
#include "cranix/synapta/SynaptaSceneFactory.h"

namespace app {

using cranix::RegisteredClass;

void registerShellClasses() {
    cranix::SynaptaSceneFactory::activate({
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
    });
}

}  // namespace app
