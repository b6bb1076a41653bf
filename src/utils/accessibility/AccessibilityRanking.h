#pragma once

namespace utils {

// Start indices of the tab-order bands, in tab order: objects registered
// from a band's value take the free indices above it.
struct AccessibilityRanking {
    AccessibilityRanking() = delete;

    static inline unsigned SUPER_UI = 0;
    static inline unsigned UI = 100000;
    static inline unsigned ACCESSOR = 200000;
    static inline unsigned INCIDENTAL = 300000;
    static inline unsigned GAME = 400000;
};

}  // namespace utils
