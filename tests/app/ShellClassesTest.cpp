#include "app/ShellClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/BixNunaRootScene.h"
#include "app/scene/GameScene.h"
#include "app/scene/HubScene.h"
#include "app/scene/IntroScene.h"
#include "app/scene/OutroScene.h"
#include "app/scene/ParentsScene.h"
#include "app/scene/PlayModeScene.h"
#include "app/scene/ResultsScene.h"
#include "app/scene/StartScene.h"
#include "app/view/HubSceneView.h"
#include "app/view/IntroSceneView.h"
#include "app/view/OutroSceneView.h"
#include "app/view/ParentsGateSceneView.h"
#include "app/view/ParentsSceneView.h"
#include "app/view/PlayModeSceneView.h"
#include "app/view/StartSceneView.h"
#include "app/view/TitlesSceneView.h"
#include "app/view/VidGallerySceneView.h"
#include "app/view/HowToPlayView.h"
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
#include "cranix/scene/SceneSignals.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaRootScene.h"
#include "cranix/synapta/SynaptaScene.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/xml/XmlElement.h"

namespace app {
namespace {

using cranix::IScene;
using cranix::RegisteredClass;
using cranix::SynaptaSceneFactory;

template <class T>
bool is(const std::shared_ptr<IScene>& scene) {
    return std::dynamic_pointer_cast<T>(scene) != nullptr;
}

TEST(ShellClasses, EverySceneClassIsRegisteredUnderItsDottedName) {
    registerShellClasses();
    struct Row {
        std::string name;
        std::function<bool(const std::shared_ptr<IScene>&)> check;
    };
    const std::vector<Row> rows = {
        {"cranix.synapta.scene.SynaptaRootScene", is<cranix::SynaptaRootScene>},
        {"cranix.synapta.scene.SynaptaScene", is<cranix::SynaptaScene>},
        {"bixandnuna.scene.BixNunaRootScene", is<BixNunaRootScene>},
        {"bixandnuna.scene.BixNunaBaseScene", is<BixNunaBaseScene>},
        {"bixandnuna.scene.GameScene", is<GameScene>},
        {"bixandnuna.scene.HubScene", is<HubScene>},
        {"bixandnuna.scene.IntroScene", is<IntroScene>},
        {"bixandnuna.scene.StartScene", is<StartScene>},
        {"bixandnuna.scene.PlayModeScene", is<PlayModeScene>},
        {"bixandnuna.scene.ResultsScene", is<ResultsScene>},
        {"bixandnuna.scene.OutroScene", is<OutroScene>},
        {"bixandnuna.scene.ParentsScene", is<ParentsScene>},
    };
    for (const auto& row : rows) {
        const auto& entry = SynaptaSceneFactory::getClass(row.name);
        ASSERT_EQ(entry.kind(), RegisteredClass::Kind::Scene) << row.name;
        EXPECT_TRUE(row.check(entry.constructScene())) << row.name;
    }
}

template <class T>
bool isView(const std::shared_ptr<cranix::ISceneView>& view) {
    return std::dynamic_pointer_cast<T>(view) != nullptr;
}

std::shared_ptr<cranix::ISceneView> build(const std::string& name, const std::string& element) {
    const auto& entry = SynaptaSceneFactory::getViewClass(name);
    EXPECT_EQ(entry.kind(), RegisteredClass::Kind::View) << name;
    const auto node = runtime::XmlElement::parse(element);
    auto view = entry.constructView(node, std::make_shared<cranix::Config>(runtime::Rectangle{0, 0, 720, 440}, nullptr), nullptr,
                                    std::make_shared<cranix::SceneSignals>(), nullptr, "", "test:mainView");
    entry.inject(*view, node, {"id", "class"});
    return view;
}

TEST(ShellClasses, EveryViewClassBuildsAViewOfItsClass) {
    registerShellClasses();
    struct Row {
        std::string name;
        std::function<bool(const std::shared_ptr<cranix::ISceneView>&)> check;
    };
    const std::vector<Row> rows = {
        {"bixandnuna.view.BixNunaBaseView", isView<BixNunaBaseView>},
        {"bixandnuna.view.GameSceneView", isView<GameSceneView>},
        {"bixandnuna.view.splashscene.SplashSceneView", isView<SplashSceneView>},
        {"bixandnuna.view.main_title.TitleMainView", isView<TitleMainView>},
        {"bixandnuna.view.HubSceneView", isView<HubSceneView>},
        {"bixandnuna.view.musical_garden.MusicalGardenResultsSceneView", isView<MusicalGardenResultsSceneView>},
        {"bixandnuna.view.ParentsGateSceneView", isView<ParentsGateSceneView>},
        {"bixandnuna.view.ParentsSceneView", isView<ParentsSceneView>},
        {"bixandnuna.view.VidGallerySceneView", isView<VidGallerySceneView>},
        {"bixandnuna.view.StartSceneView", isView<StartSceneView>},
        {"bixandnuna.view.PlayModeSceneView", isView<PlayModeSceneView>},
        {"bixandnuna.view.TitlesSceneView", isView<TitlesSceneView>},
        {"bixandnuna.view.OutroSceneView", isView<OutroSceneView>},
        {"bixandnuna.view.IntroSceneView", isView<IntroSceneView>},
        {"bixandnuna.view.HowToPlayView", isView<HowToPlayView>},
        {"bixandnuna.view.scroller_game.ScrollerGameSceneView", isView<ScrollerGameSceneView>},
        {"bixandnuna.view.flying_squirrel.FlyingSquirrelGameView", isView<FlyingSquirrelGameView>},
        {"bixandnuna.view.trolley_run.TrolleyRunGameView", isView<TrolleyRunGameView>},
        {"bixandnuna.view.musical_garden.MusicalGardenGameView", isView<MusicalGardenGameView>},
        {"bixandnuna.view.teatime_table.TeaTimeTableStartSceneView", isView<TeaTimeTableStartSceneView>},
        {"bixandnuna.view.teatime_table.TeaTimeTableViewMaking", isView<TeaTimeTableViewMaking>},
        {"bixandnuna.view.teatime_table.TeaTimeTableViewFeeding", isView<TeaTimeTableViewFeeding>},
        {"bixandnuna.view.flower_grab.FlowerGrabGameView", isView<FlowerGrabGameView>},
        {"bixandnuna.view.bungee_vine.BungeeVineGameView", isView<BungeeVineGameView>},
        {"bixandnuna.view.bungee_vine.BungeeResultsSceneView", isView<BungeeResultsSceneView>},
    };
    for (const auto& row : rows) {
        const auto view = build(row.name, R"(<view id="mainView"/>)");
        EXPECT_TRUE(row.check(view)) << row.name;
        view->destroy();
    }
}

TEST(ShellClasses, GameViewsTakeTheirPropertiesFromTheViewElement) {
    registerShellClasses();
    const auto fallbacks = build("bixandnuna.view.trolley_run.TrolleyRunGameView", R"(<view id="mainView"/>)");
    EXPECT_EQ(std::dynamic_pointer_cast<TrolleyRunGameView>(fallbacks)->worldName, "TRLevelLayout");
    const auto squirrel = build("bixandnuna.view.flying_squirrel.FlyingSquirrelGameView", R"(<view id="mainView"/>)");
    EXPECT_EQ(std::dynamic_pointer_cast<FlyingSquirrelGameView>(squirrel)->worldName, "FSLevelLayout");
    const auto trolley = build("bixandnuna.view.trolley_run.TrolleyRunGameView",
                               R"(<view id="mainView" worldName="OtherLayout"/>)");
    EXPECT_EQ(std::dynamic_pointer_cast<TrolleyRunGameView>(trolley)->worldName, "OtherLayout");
    const auto garden = build("bixandnuna.view.musical_garden.MusicalGardenGameView",
                              R"(<view id="mainView" force2pmouse="true"/>)");
    EXPECT_TRUE(std::dynamic_pointer_cast<MusicalGardenGameView>(garden)->force2pmouse);
    for (const auto& view : {fallbacks, squirrel, trolley, garden}) view->destroy();
}

}  // namespace
}  // namespace app
