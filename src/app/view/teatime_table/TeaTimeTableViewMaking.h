#pragma once

#include "app/view/GameSceneView.h"

namespace app {

// The tea-time table's sandwich-making view; for now it shows its skin.
class TeaTimeTableViewMaking : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.teatime_table.TeaTimeTableViewMaking";

    using GameSceneView::GameSceneView;

    static const utils::ClassDescription& typeDescription();
};

}  // namespace app
