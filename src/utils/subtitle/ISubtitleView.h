/*
 * Lets text be shown or cleared without knowing how it is drawn.
 */
#pragma once

#include <string>

namespace utils {

class ISubtitleView {
public:
    virtual ~ISubtitleView() = default;
    virtual void clear() = 0;
    virtual void displaySubtitle(const std::string& text) = 0;
};

}  // namespace utils
