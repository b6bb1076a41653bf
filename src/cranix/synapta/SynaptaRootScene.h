#pragma once

#include <memory>

#include "cranix/synapta/SynaptaScene.h"

namespace cranix {

class ITransitionEffector;

// The top of the scene tree. It shows no view of its own, builds the
// transition table that every scene registered through it shares from the
// `transition` elements of the configuration's root scene element, makes the
// navigation elements of its view elements global and, from its init on,
// runs the whole update chain from its frame listener once per displayed
// frame (stepping nothing until it is activated).
class SynaptaRootScene : public SynaptaScene {
public:
    static constexpr const char* CLASS_NAME = "cranix.synapta.scene.SynaptaRootScene";
    static constexpr const char* WIPE_EFFECTOR = "WipeTransitionEffector";

    static const utils::ClassDescription& typeDescription();

    void init(const AbstractSceneManagerSceneParams& params) override;
    // Each `navigation` child goes into the global navigation table under its
    // `signal`, then the element into the view table.
    void registerView(const runtime::XmlElement& viewNode) override;

    // A wipe over the clip of the element's `assetID`, shown in the
    // transition layer; the asset provider's error when the clip is missing.
    std::shared_ptr<ITransitionEffector> factoryWipeTransition(const runtime::XmlElement& transitionNode);

protected:
    virtual void initTransitions();
    virtual void initCommonSounds() {}
    // The root builds no view.
    std::shared_ptr<ISceneView> factorySceneView(const runtime::XmlElement& viewNode) override;
};

}  // namespace cranix
