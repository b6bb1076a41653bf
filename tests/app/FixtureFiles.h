#pragma once

#include <string>

namespace apptest {

// The text of a file under tests/fixtures of the source tree; throws
// std::runtime_error naming the file when it cannot be read.
std::string fixtureText(const std::string& name);

}  // namespace apptest
