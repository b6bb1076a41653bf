/*
 * Keeps view elements in a map keyed by their id.
 */
#include "cranix/scene/ViewTable.h"

namespace cranix {

void ViewTable::registerView(const runtime::XmlElement& viewNode) { views_[viewNode.attribute("id")] = viewNode; }

runtime::XmlElement ViewTable::getView(const std::string& id) const {
    const auto found = views_.find(id);
    return found == views_.end() ? runtime::XmlElement() : found->second;
}

std::vector<std::string> ViewTable::getViews() const {
    std::vector<std::string> ids;
    // The map is sorted by key, so registering "b" and then "a" returns "a", "b", not the
    // registration order.
    for (const auto& entry : views_) ids.push_back(entry.first);
    return ids;
}

void ViewTable::destroy() { views_.clear(); }

}  // namespace cranix
