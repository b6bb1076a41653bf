/*
 * Keeps three separate maps: navigation elements by key, transition ids by target scene id, and
 * effectors by transition id. Registering under a used key overwrites the entry, and lookups
 * report a missing key with an empty value instead of throwing.
 */
#include "cranix/scene/NavigationTable.h"

#include "cranix/scene/ITransitionEffector.h"

namespace cranix {

void NavigationTable::registerNavigation(const std::string& key, const runtime::XmlElement& node) {
    navigationTable_[key] = node;
}

// Uses find rather than operator[], so asking for an unknown key adds no entry that
// getNavigationKeys would then list.
runtime::XmlElement NavigationTable::getNavigationNode(const std::string& key) const {
    const auto found = navigationTable_.find(key);
    return found == navigationTable_.end() ? runtime::XmlElement() : found->second;
}

// Keys come in the map's ascending order, not in order of registration.
std::vector<std::string> NavigationTable::getNavigationKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : navigationTable_) keys.push_back(entry.first);
    return keys;
}

void NavigationTable::registerTransition(const std::string& toSceneID, const std::string& transitionID) {
    transitionTable_[toSceneID] = transitionID;
}

std::string NavigationTable::getTransitionID(const std::string& toSceneID) const {
    const auto found = transitionTable_.find(toSceneID);
    return found == transitionTable_.end() ? std::string() : found->second;
}

void NavigationTable::registerTransitionInstance(const std::string& transitionID,
                                                 std::shared_ptr<ITransitionEffector> effector) {
    transitionInstances_[transitionID] = std::move(effector);
}

std::string NavigationTable::getSceneFromNavigationKey(const std::string& key) const {
    const auto node = getNavigationNode(key);
    return node.isNull() ? std::string() : node.xml();
}

// Drops the table's references to the effectors without calling destroy on them.
void NavigationTable::destroy() {
    transitionTable_.clear();
    navigationTable_.clear();
    transitionInstances_.clear();
}

}  // namespace cranix
