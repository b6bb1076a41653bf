#pragma once

namespace runtime {

// Key codes as the application sees them (letters and digits are their
// upper-case ASCII codes).
namespace KeyCode {
constexpr int BACKSPACE = 8;
constexpr int TAB = 9;
constexpr int ENTER = 13;
constexpr int SHIFT = 16;
constexpr int CONTROL = 17;
constexpr int ALTERNATE = 18;
constexpr int SPACE = 32;
constexpr int PAGE_UP = 33;
constexpr int PAGE_DOWN = 34;
constexpr int END = 35;
constexpr int HOME = 36;
constexpr int LEFT = 37;
constexpr int UP = 38;
constexpr int RIGHT = 39;
constexpr int DOWN = 40;
constexpr int DELETE = 46;
constexpr int F1 = 112;
constexpr int BACK = 16777238;  // the device's back key (Escape on a desktop)
}  // namespace KeyCode

}  // namespace runtime
