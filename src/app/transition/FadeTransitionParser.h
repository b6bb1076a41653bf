#pragma once

#include <memory>

#include "runtime/xml/XmlElement.h"

namespace cranix {
class ITransitionEffector;
}

namespace app {

// Reads the fade's part of a `transition` element: `direction` "out" fades
// out; "in", any other text or none fades in. Every fade lasts 0.5 seconds
// and plays no sound; no other attribute is read.
class FadeTransitionParser {
public:
    static constexpr const char* EFFECTOR_NAME = "FadeTransitionEffector";
    static constexpr double SPEED_SECONDS = 0.5;

    FadeTransitionParser() = delete;

    static std::shared_ptr<cranix::ITransitionEffector> parse(const runtime::XmlElement& transitionNode);
    // Registers parse() with the transition factory under EFFECTOR_NAME.
    static void registerParser();
};

}  // namespace app
