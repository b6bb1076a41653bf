#pragma once

#include <memory>
#include <string>

#include "cranix/manager/IDestroyable.h"
#include "cranix/scene/AbstractSceneManagerSceneParams.h"
#include "cranix/scene/SceneRegistrant.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/xml/XmlElement.h"

namespace runtime {
class DisplayObject;
}

namespace cranix {

class SceneManager;

// One node of the tree of screens, an event source. Scenes are held by
// std::shared_ptr; the scene manager of the parent moves them through
// SceneStates.
class IScene : public runtime::EventDispatcher, public virtual IDestroyable {
public:
    // Parked to prepared: builds the view and enters the entry child.
    virtual void prepare() = 0;
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    // Drops the view.
    virtual void park() = 0;

    virtual const std::string& sceneID() const = 0;
    virtual void setSceneID(std::string id) = 0;
    virtual bool isTransitionReady() const = 0;
    virtual unsigned sceneState() const = 0;
    // What a surface controller puts on screen for the scene, or null.
    virtual std::shared_ptr<runtime::DisplayObject> view() const = 0;

    // `manager` (held by std::shared_ptr) now holds the scene.
    virtual void onSceneManagerRegistration(SceneManager& manager) = 0;
    virtual void onTransitionMidPointOut() = 0;
    virtual void onTransitionMidPointIn() = 0;

    virtual void init(const AbstractSceneManagerSceneParams& params) = 0;
    virtual void registerView(const runtime::XmlElement& viewNode) = 0;

    // Registration by flags (1 interaction, 2 updates, 4 activation, 8 child
    // scenes). Through this contract the default leaves the scene manager out;
    // the base scene's own default is 15.
    template <class T>
    std::shared_ptr<T> registerObject(std::shared_ptr<T> obj, unsigned flags = 7) {
        registerByFlags(SceneRegistrant::of(obj), flags);
        return obj;
    }
    template <class T>
    std::shared_ptr<T> unregister(std::shared_ptr<T> obj, unsigned flags = 7) {
        unregisterByFlags(SceneRegistrant::of(obj), flags);
        return obj;
    }

    virtual void registerByFlags(const SceneRegistrant& obj, unsigned flags) = 0;
    virtual void unregisterByFlags(const SceneRegistrant& obj, unsigned flags) = 0;

    // "[object ClassName]"
    virtual std::string toString() const;
};

}  // namespace cranix
