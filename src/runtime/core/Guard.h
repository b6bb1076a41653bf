#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace runtime {

// The exception boundary of the runtime's dispatch points (input, timer,
// frame): an exception escaping `action` is written to the trace with its
// message and the caller goes on. Returns false when one escaped.
bool guarded(std::string_view where, const std::function<void()>& action);

// How many exceptions the boundary has caught since start (the headless
// runner fails when this is not zero).
uint64_t uncaughtExceptionCount();

}  // namespace runtime
