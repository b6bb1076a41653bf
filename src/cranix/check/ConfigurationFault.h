#pragma once

#include <string>
#include <string_view>

#include "runtime/xml/XmlElement.h"

namespace cranix {

// A fault of one configuration element as the build check and the trace
// write it: "config/config_hub.xml:17: button "playButton": what is wrong".
class ConfigurationFault {
public:
    ConfigurationFault() = delete;

    // "scene "hub_scene"", "button "playButton"", "navigation "back"": the
    // element and the attribute it is known by.
    static std::string describe(const runtime::XmlElement& element);
    static std::string text(const runtime::XmlElement& element, std::string_view what);
    // For an error that stops a screen from working: the text goes to the
    // always-on trace whatever the logger's switches.
    static void trace(const runtime::XmlElement& element, std::string_view what);
};

}  // namespace cranix
