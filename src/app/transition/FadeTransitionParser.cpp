/*
 * Builds fade effectors from configuration elements and offers parse() to the transition factory
 * as a callback under the effector's name.
 */
#include "app/transition/FadeTransitionParser.h"

#include "app/transition/FadeTransitionEffector.h"
#include "cranix/synapta/SynaptaTransitionFactory.h"

namespace app {

std::shared_ptr<cranix::ITransitionEffector> FadeTransitionParser::parse(const runtime::XmlElement& transitionNode) {
    // An exact, case-sensitive match: "Out" is not "out" and so fades in.
    const unsigned direction = transitionNode.attribute("direction") == "out" ? FadeTransitionEffector::DIRECTION_OUT
                                                                             : FadeTransitionEffector::DIRECTION_IN;
    return std::make_shared<FadeTransitionEffector>(direction, SPEED_SECONDS);
}

void FadeTransitionParser::registerParser() {
    cranix::SynaptaTransitionFactory::registerEffectorParser(EFFECTOR_NAME, &FadeTransitionParser::parse);
}

}  // namespace app
