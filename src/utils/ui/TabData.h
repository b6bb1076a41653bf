#pragma once

#include <string>

namespace utils {

// How a button finds its tab index: from `layer` + `baseTabIndex` when
// ignoreXY, else from its position plus `baseTabIndex`.
struct TabData {
    std::string name;
    std::string desc;
    bool ignoreXY = false;
    int layer = 0;
    int baseTabIndex = 0;
};

}  // namespace utils
