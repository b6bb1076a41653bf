#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "cranix/scene/IScene.h"
#include "cranix/scene/ISceneView.h"
#include "runtime/xml/XmlElement.h"
#include "utils/injection/ClassDescription.h"
#include "utils/injection/PropertyInjector.h"

namespace utils {
class SubtitleManager;
}

namespace cranix {

class Config;
class IAssetProvider;
class SceneSignals;
class ViewContract;

// A class with `static void checkConfiguration(ViewContract&)`: the build's
// configuration check calls it for every view configured with the class.
template <class T>
concept ChecksItsConfiguration = requires(ViewContract& contract) { T::checkConfiguration(contract); };

// One entry of the scene factory's class registry: a scene or view class
// under the dotted name that configuration writes, how to construct it and
// its property table for attribute injection. Each class needs a table of
// its own (T::typeDescription() describing T itself, its bases' properties
// taken in with ClassTable::base).
//
//   SynaptaSceneFactory::activate({
//       RegisteredClass::scene<HubScene>("bixandnuna.scene.HubScene"),
//       RegisteredClass::view<HubSceneView>("bixandnuna.view.HubSceneView"),
//   });
//
// Scene classes are constructed without arguments; view classes with the
// seven arguments of ViewFactory, the ones the view's constructor takes.
// A view class may check what its configuration and skins must hold at build
// time (see ViewContract); the check is found through the class itself.
class RegisteredClass {
public:
    enum class Kind { Scene, View };

    using SceneFactory = std::function<std::shared_ptr<IScene>()>;
    using ViewFactory = std::function<std::shared_ptr<ISceneView>(
        const runtime::XmlElement& viewNode, const std::shared_ptr<Config>& config,
        const std::shared_ptr<IAssetProvider>& assets, const std::shared_ptr<SceneSignals>& signals,
        const std::shared_ptr<utils::SubtitleManager>& subtitleManager, const std::string& sceneSkinID,
        const std::string& viewTitle)>;
    using Skip = std::vector<std::string>;
    using ContractCheck = void (*)(ViewContract&);

    template <class T>
    static RegisteredClass scene(std::string dottedName);
    // T's constructor takes (XmlElement, shared_ptr<Config>, shared_ptr<IAssetProvider>,
    // shared_ptr<SceneSignals>, shared_ptr<SubtitleManager>, std::string skin id, std::string title).
    template <class T>
    static RegisteredClass view(std::string dottedName);
    // A view class built by a factory of its own.
    template <class T>
    static RegisteredClass view(std::string dottedName, ViewFactory factory);

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    // Known without constructing anything: only scene classes implement IScene.
    bool implementsIScene() const { return kind_ == Kind::Scene; }
    const utils::ClassDescription& description() const { return describe_(); }

    std::shared_ptr<IScene> constructScene() const;
    std::shared_ptr<ISceneView> constructView(const runtime::XmlElement& viewNode,
                                              const std::shared_ptr<Config>& config,
                                              const std::shared_ptr<IAssetProvider>& assets,
                                              const std::shared_ptr<SceneSignals>& signals,
                                              const std::shared_ptr<utils::SubtitleManager>& subtitleManager,
                                              const std::string& sceneSkinID, const std::string& viewTitle) const;

    // Sets the object's properties from the element's attributes but those in
    // `skip` (see PropertyInjector). The object must be of this class.
    void inject(IScene& scene, const runtime::XmlElement& node, const Skip& skip) const;
    void inject(ISceneView& view, const runtime::XmlElement& node, const Skip& skip) const;

    // The class's own configuration check, or null when it has none.
    ContractCheck contractCheck() const { return contractCheck_; }

private:
    using Describe = const utils::ClassDescription& (*)();
    using SceneInjector = std::function<void(IScene&, const runtime::XmlElement&, const Skip&)>;
    using ViewInjector = std::function<void(ISceneView&, const runtime::XmlElement&, const Skip&)>;

    RegisteredClass(std::string name, Kind kind, Describe describe)
        : name_(std::move(name)), kind_(kind), describe_(describe) {}

    template <class T>
    static Describe ownTable(const std::string& name);

    std::string name_;
    Kind kind_;
    Describe describe_;
    SceneFactory makeScene_;
    ViewFactory makeView_;
    SceneInjector injectScene_;
    ViewInjector injectView_;
    ContractCheck contractCheck_ = nullptr;
};

template <class T>
RegisteredClass::Describe RegisteredClass::ownTable(const std::string& name) {
    if (T::typeDescription().type() != std::type_index(typeid(T))) {
        throw std::logic_error(name + " is registered with the property table of " + T::typeDescription().name() +
                               "; the class needs a table of its own");
    }
    return [] () -> const utils::ClassDescription& { return T::typeDescription(); };
}

template <class T>
RegisteredClass RegisteredClass::scene(std::string dottedName) {
    static_assert(std::is_base_of_v<IScene, T>, "a scene class implements IScene");
    static_assert(std::is_default_constructible_v<T>, "a scene class is constructed without arguments");
    RegisteredClass entry(dottedName, Kind::Scene, ownTable<T>(dottedName));
    entry.makeScene_ = [] { return std::shared_ptr<IScene>(std::make_shared<T>()); };
    entry.injectScene_ = [](IScene& scene, const runtime::XmlElement& node, const Skip& skip) {
        utils::PropertyInjector::inject(node, T::typeDescription(), dynamic_cast<T&>(scene), skip);
    };
    return entry;
}

template <class T>
RegisteredClass RegisteredClass::view(std::string dottedName) {
    static_assert(std::is_constructible_v<T, const runtime::XmlElement&, const std::shared_ptr<Config>&,
                                          const std::shared_ptr<IAssetProvider>&, const std::shared_ptr<SceneSignals>&,
                                          const std::shared_ptr<utils::SubtitleManager>&, const std::string&,
                                          const std::string&>,
                  "a view class is constructed with the seven view arguments");
    return view<T>(std::move(dottedName),
                   [](const runtime::XmlElement& viewNode, const std::shared_ptr<Config>& config,
                      const std::shared_ptr<IAssetProvider>& assets, const std::shared_ptr<SceneSignals>& signals,
                      const std::shared_ptr<utils::SubtitleManager>& subtitleManager, const std::string& sceneSkinID,
                      const std::string& viewTitle) -> std::shared_ptr<ISceneView> {
                       return std::make_shared<T>(viewNode, config, assets, signals, subtitleManager, sceneSkinID,
                                                  viewTitle);
                   });
}

template <class T>
RegisteredClass RegisteredClass::view(std::string dottedName, ViewFactory factory) {
    static_assert(std::is_base_of_v<ISceneView, T>, "a view class implements ISceneView");
    RegisteredClass entry(dottedName, Kind::View, ownTable<T>(dottedName));
    entry.makeView_ = std::move(factory);
    if constexpr (ChecksItsConfiguration<T>) entry.contractCheck_ = &T::checkConfiguration;
    entry.injectView_ = [](ISceneView& view, const runtime::XmlElement& node, const Skip& skip) {
        utils::PropertyInjector::inject(node, T::typeDescription(), dynamic_cast<T&>(view), skip);
    };
    return entry;
}

}  // namespace cranix
