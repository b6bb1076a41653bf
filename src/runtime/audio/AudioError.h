#pragma once

#include <stdexcept>

namespace runtime {

// A play that failed with an error rather than for want of a channel.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace runtime
