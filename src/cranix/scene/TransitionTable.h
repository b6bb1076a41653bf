#pragma once

#include <map>
#include <memory>
#include <string>

namespace cranix {

class ITransitionEffector;

// Effectors by transition id; one table object is shared by a scene and the
// scenes it registers.
class TransitionTable {
public:
    // A later effector under the same id replaces the earlier.
    void registerTransitionWithID(const std::string& id, std::shared_ptr<ITransitionEffector> transition);
    // The effector, or null.
    std::shared_ptr<ITransitionEffector> getTransitionForID(const std::string& id) const;
    void destroy();

private:
    std::map<std::string, std::shared_ptr<ITransitionEffector>> transitions_;
};

}  // namespace cranix
