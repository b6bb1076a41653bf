#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/xml/XmlElement.h"

namespace runtime {
class DisplayObjectContainer;
}

namespace cranix {

class IAssetProvider;
class ITransitionEffector;
class TransitionTable;

// Builds transition tables from `transition` elements through parsers
// registered by effector name. The "default" parser makes a basic (instant)
// effector that plays the element's `soundRef`.
class SynaptaTransitionFactory {
public:
    static constexpr const char* DEFAULT_PARSER = "default";

    using Parser = std::function<std::shared_ptr<ITransitionEffector>(const runtime::XmlElement& transitionNode)>;

    SynaptaTransitionFactory() = delete;

    // Adds the parser, or replaces the one of that name.
    static void registerEffectorParser(const std::string& effectorName, Parser parser);
    // Keeps only the default parser.
    static void reset();

    // `table` (a new one when null) with one effector per `transition` child
    // of `source`, in document order, under its `id` (a later id replaces an
    // earlier one). The container and the provider are for the parsers that
    // need them; the factory itself does not use them.
    static std::shared_ptr<TransitionTable> createTransitions(
        const runtime::XmlElement& source, const std::shared_ptr<runtime::DisplayObjectContainer>& targetContainer,
        const std::shared_ptr<IAssetProvider>& assets, std::shared_ptr<TransitionTable> table = nullptr);

    // The effector that the parser named by the element's `effector`
    // attribute builds; the "default" parser for an unknown, empty or missing name.
    static std::shared_ptr<ITransitionEffector> factoryTransitionEffector(const runtime::XmlElement& transitionNode);
};

}  // namespace cranix
