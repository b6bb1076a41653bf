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
#include "cranix/synapta/SynaptaSceneFactory.h"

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
    for (const char* view : {"bixandnuna.view.BixNunaBaseView", "bixandnuna.view.GameSceneView"}) {
        EXPECT_EQ(SynaptaSceneFactory::getViewClass(view).kind(), RegisteredClass::Kind::View) << view;
    }
}

}  // namespace
}  // namespace app
