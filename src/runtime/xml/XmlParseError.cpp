/*
 * Builds the message while `reason` still holds its text, then moves it into its field.
 */
#include "runtime/xml/XmlParseError.h"

namespace runtime {

XmlParseError::XmlParseError(int line, std::string reason)
    : std::runtime_error("XML parse error at line " + std::to_string(line) + ": " + reason),
      line_(line),
      reason_(std::move(reason)) {}

}  // namespace runtime
