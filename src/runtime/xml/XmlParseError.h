#pragma once

#include <stdexcept>
#include <string>

namespace runtime {

// Raised when a text does not parse as XML. The message reads
// "XML parse error at line <line>: <reason>".
class XmlParseError : public std::runtime_error {
public:
    XmlParseError(int line, std::string reason);

    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

private:
    int line_;
    std::string reason_;
};

}  // namespace runtime
