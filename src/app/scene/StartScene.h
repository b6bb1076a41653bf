#pragma once

#include "app/scene/BixNunaBaseScene.h"

namespace app {

// The configured scene of a game's start screen; it builds its view from its view element
// and falls back on the global navigation table as every application scene does.
class StartScene : public BixNunaBaseScene {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.scene.StartScene";

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
