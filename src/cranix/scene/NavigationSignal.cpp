/*
 * Builds the XML element that carries a navigation request.
 */
#include "cranix/scene/NavigationSignal.h"

namespace cranix {

runtime::XmlElement NavigationSignal::make(const std::string& signal, const std::optional<std::string>& id,
                                           bool modal) {
    auto node = runtime::XmlElement::make("navigation");
    node.setAttribute("signal", signal);
    // An absent id and the literal id "null" give the same attribute.
    node.setAttribute("id", id.value_or("null"));
    if (modal) node.setAttribute("modal", "true");
    return node;
}

}  // namespace cranix
