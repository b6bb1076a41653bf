#pragma once

#include <string>
#include <vector>

namespace app {

// The neighbour ids a selectable carries in its instance name, one text such
// as "8x2x5x10": north, east, south and west.
class NeighbourIDs {
public:
    explicit NeighbourIDs(const std::string& text);

    // The leading whole number of that direction's id (0 when the id is
    // missing or does not begin with a number); -1 for any other direction.
    int at(const std::string& direction) const;

private:
    std::vector<std::string> parts_;
};

}  // namespace app
