#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/xml/XmlElement.h"

namespace cranix {

class ITransitionEffector;

// Navigation elements by key (a view's own table, or the global one).
class NavigationTable {
public:
    // A later element under the same key replaces the earlier.
    void registerNavigation(const std::string& key, const runtime::XmlElement& node);
    // The element under `key`, or a null element.
    runtime::XmlElement getNavigationNode(const std::string& key) const;
    std::vector<std::string> getNavigationKeys() const;

    void registerTransition(const std::string& toSceneID, const std::string& transitionID);
    // The transition id for the target, or the empty text.
    std::string getTransitionID(const std::string& toSceneID) const;
    void registerTransitionInstance(const std::string& transitionID, std::shared_ptr<ITransitionEffector> effector);
    // The element under `key` as XML text, or the empty text.
    std::string getSceneFromNavigationKey(const std::string& key) const;

    void destroy();

private:
    std::map<std::string, std::string> transitionTable_;
    std::map<std::string, runtime::XmlElement> navigationTable_;
    std::map<std::string, std::shared_ptr<ITransitionEffector>> transitionInstances_;
};

}  // namespace cranix
