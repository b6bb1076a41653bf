#pragma once

namespace cranix {
class ViewContract;
}

namespace app {

// What the making scene needs of its skin and the asset catalogue, checked
// before the configuration is compiled in: the drop area, the Done button
// and its looks, the ten shelf clips and their looks, the plate marker, the
// stack surface with its 15 slot markers and the pour surface, both at the
// skin's origin untransformed and each with a backing from its origin that
// covers the stack, and the ingredient and burst classes.
struct MakingSceneContract {
    static void check(cranix::ViewContract& contract);
};

}  // namespace app
