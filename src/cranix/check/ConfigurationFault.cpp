/*
 * Puts a fault into one line made of the element's location, its description and the message.
 * trace() sends what text() builds, and text() names the element through describe().
 */
#include "cranix/check/ConfigurationFault.h"

#include "cranix/check/Quoted.h"
#include "utils/log/Debug.h"

namespace cranix {

std::string ConfigurationFault::describe(const runtime::XmlElement& element) {
    // A navigation's id is its target, and the loop below would pick "id" before "signal", so
    // navigations are handled first.
    if (element.name() == "navigation") return "navigation " + quoted(element.attribute("signal"));
    for (const char* key : {"sceneID", "id", "signal", "name"}) {
        if (element.hasAttribute(key)) return element.name() + " " + quoted(element.attribute(key));
    }
    return element.name();
}

std::string ConfigurationFault::text(const runtime::XmlElement& element, std::string_view what) {
    const auto location = element.location();
    return (location.empty() ? "" : location + ": ") + describe(element) + ": " + std::string(what);
}

void ConfigurationFault::trace(const runtime::XmlElement& element, std::string_view what) {
    utils::Debug::trace(text(element, what));
}

}  // namespace cranix
