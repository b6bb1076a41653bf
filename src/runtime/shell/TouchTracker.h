#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace runtime {

// Gives each finger a small touch point id that stays the same from the
// moment it touches down until it lifts. The first finger down while no other
// is touching is the primary touch, as on a tablet. Ids count up from 1 and
// are never reused.
class TouchTracker {
public:
    // The finger id the left mouse button touches with.
    static constexpr int64_t MOUSE = INT64_MIN;

    struct Touch {
        int id;
        bool primary;
    };

    Touch begin(int64_t fingerId);
    // The touch of a finger that is down, or none for an unknown finger.
    std::optional<Touch> find(int64_t fingerId) const;
    // Forgets the finger and gives back its touch, or none for an unknown one.
    std::optional<Touch> end(int64_t fingerId);
    size_t activeCount() const { return active_.size(); }

private:
    struct Active {
        int64_t fingerId;
        Touch touch;
    };
    std::vector<Active> active_;
    int nextId_ = 1;
};

}  // namespace runtime
