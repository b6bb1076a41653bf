/*
 * Builds effectors from `transition` elements by looking up each element's `effector` name in one
 * table shared by the whole process. Registering a parser or resetting the table changes what
 * later calls build, while transition tables already filled keep their effectors.
 */
#include "cranix/synapta/SynaptaTransitionFactory.h"

#include <map>

#include "cranix/scene/BasicTransitionEffector2D.h"
#include "cranix/scene/TransitionTable.h"

namespace cranix {

namespace {

using ParserTable = std::map<std::string, SynaptaTransitionFactory::Parser, std::less<>>;

ParserTable builtInParsers() {
    return {
        {SynaptaTransitionFactory::DEFAULT_PARSER,
         [](const runtime::XmlElement& node) -> std::shared_ptr<ITransitionEffector> {
             return std::make_shared<BasicTransitionEffector2D>(node.attribute("soundRef"));
         }},
    };
}

// Built on the first call, so code that registers a parser during static initialisation already
// finds the default in place.
ParserTable& parsers() {
    static ParserTable table = builtInParsers();
    return table;
}

}  // namespace

void SynaptaTransitionFactory::registerEffectorParser(const std::string& effectorName, Parser parser) {
    parsers()[effectorName] = std::move(parser);
}

std::shared_ptr<TransitionTable> SynaptaTransitionFactory::createTransitions(
    const runtime::XmlElement& source, const std::shared_ptr<runtime::DisplayObjectContainer>&,
    const std::shared_ptr<IAssetProvider>&, std::shared_ptr<TransitionTable> table) {
    // A table passed in is extended in place and returned, so entries under other ids stay.
    if (!table) table = std::make_shared<TransitionTable>();
    for (const auto& node : source.children("transition")) {
        table->registerTransitionWithID(node.attribute("id"), factoryTransitionEffector(node));
    }
    return table;
}

std::shared_ptr<ITransitionEffector> SynaptaTransitionFactory::factoryTransitionEffector(
    const runtime::XmlElement& transitionNode) {
    // The default lookup cannot fail, because no call removes single entries.
    const auto found = parsers().find(transitionNode.attribute("effector"));
    // Copied: a parser may register parsers of its own.
    const Parser parser = found != parsers().end() ? found->second : parsers().at(DEFAULT_PARSER);
    return parser(transitionNode);
}

// Also brings back the built-in default if a registration had replaced it.
void SynaptaTransitionFactory::reset() { parsers() = builtInParsers(); }

}  // namespace cranix
