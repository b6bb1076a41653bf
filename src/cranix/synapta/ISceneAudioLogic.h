#pragma once

#include "cranix/manager/IActivatable.h"
#include "cranix/manager/IDestroyable.h"

namespace runtime {
class XmlElement;
}

namespace cranix {

// What a scene view asks of its audio controller: read the view element's
// sounds, start and stop with the view, pause while the view's updates are
// off, and tear down with the view.
class ISceneAudioLogic : public virtual IActivatable, public virtual IDestroyable {
public:
    virtual void initFromXML(const runtime::XmlElement& viewNode) = 0;
    virtual void pause() = 0;
    virtual void unpause() = 0;
};

}  // namespace cranix
