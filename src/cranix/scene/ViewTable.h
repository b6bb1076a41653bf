#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/xml/XmlElement.h"

namespace cranix {

// A scene's view elements by their `id` attribute.
class ViewTable {
public:
    // Stored under the text of `id` (the empty text when absent); a later
    // element with the same id replaces the earlier.
    void registerView(const runtime::XmlElement& viewNode);
    // The element, or a null element.
    runtime::XmlElement getView(const std::string& id) const;
    std::vector<std::string> getViews() const;
    void destroy();

private:
    std::map<std::string, runtime::XmlElement> views_;
};

}  // namespace cranix
