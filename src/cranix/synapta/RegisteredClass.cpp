/*
 * Runs the functions that scene<T>() or view<T>() stored in a registry entry. An entry fills only
 * the pair for its own kind, so each method tests its function before calling it. Using the wrong
 * kind raises std::logic_error with the class name, where an empty std::function would throw an
 * anonymous bad_function_call.
 */
#include "cranix/synapta/RegisteredClass.h"

namespace cranix {

std::shared_ptr<IScene> RegisteredClass::constructScene() const {
    if (!makeScene_) throw std::logic_error(name_ + " is not a scene class");
    return makeScene_();
}

std::shared_ptr<ISceneView> RegisteredClass::constructView(
    const runtime::XmlElement& viewNode, const std::shared_ptr<Config>& config,
    const std::shared_ptr<IAssetProvider>& assets, const std::shared_ptr<SceneSignals>& signals,
    const std::shared_ptr<utils::SubtitleManager>& subtitleManager, const std::string& sceneSkinID,
    const std::string& viewTitle) const {
    if (!makeView_) throw std::logic_error(name_ + " is not a view class");
    return makeView_(viewNode, config, assets, signals, subtitleManager, sceneSkinID, viewTitle);
}

void RegisteredClass::inject(IScene& scene, const runtime::XmlElement& node, const Skip& skip) const {
    if (!injectScene_) throw std::logic_error(name_ + " is not a scene class");
    // The stored function casts the scene to the registered class by reference, so an object of
    // another class throws std::bad_cast.
    injectScene_(scene, node, skip);
}

void RegisteredClass::inject(ISceneView& view, const runtime::XmlElement& node, const Skip& skip) const {
    if (!injectView_) throw std::logic_error(name_ + " is not a view class");
    injectView_(view, node, skip);
}

}  // namespace cranix
