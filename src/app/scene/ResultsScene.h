#pragma once

#include "app/scene/BixNunaBaseScene.h"

namespace app {

// The configured scene of a game's results; it builds its view from its view element
// and falls back on the global navigation table as every application scene does.
class ResultsScene : public BixNunaBaseScene {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.scene.ResultsScene";

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
