/*
 * Keeps transition effectors in a map keyed by id.
 */
#include "cranix/scene/TransitionTable.h"

#include "cranix/scene/ITransitionEffector.h"

namespace cranix {

void TransitionTable::registerTransitionWithID(const std::string& id,
                                               std::shared_ptr<ITransitionEffector> transition) {
    // A null effector is stored as well; a lookup then cannot tell it from an unknown id.
    transitions_[id] = std::move(transition);
}

std::shared_ptr<ITransitionEffector> TransitionTable::getTransitionForID(const std::string& id) const {
    // Uses find, as operator[] would insert an entry.
    const auto found = transitions_.find(id);
    return found == transitions_.end() ? nullptr : found->second;
}

void TransitionTable::destroy() { transitions_.clear(); }

}  // namespace cranix
