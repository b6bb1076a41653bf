#pragma once

#include <memory>

#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IInteractable.h"
#include "cranix/manager/IUpdatable.h"

namespace runtime {
class DisplayObjectContainer;
}

namespace cranix {

// What a scene needs of the view it shows: the four lifecycles, the skin and a
// one-time build. Views are held by std::shared_ptr.
class ISceneView : public virtual IDestroyable,
                   public virtual IUpdatable,
                   public virtual IActivatable,
                   public virtual IInteractable {
public:
    // The root clip of the view's graphics, or null.
    virtual std::shared_ptr<runtime::DisplayObjectContainer> sceneSkin() const = 0;
    // Builds the view; called once, after construction and attribute injection.
    virtual void init() = 0;
};

}  // namespace cranix
