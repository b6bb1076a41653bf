#pragma once

#include "app/scene/BixNunaBaseScene.h"

namespace app {

// The configured scene of the parents' page and the video gallery; it builds its view from its view element
// and falls back on the global navigation table as every application scene does.
class ParentsScene : public BixNunaBaseScene {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.scene.ParentsScene";

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
