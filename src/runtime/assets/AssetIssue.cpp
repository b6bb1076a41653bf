/*
 * Formats faults as "file:line: symbol: message" and joins them, one per line under a heading,
 * into the exception's what() text.
 */
#include "runtime/assets/AssetIssue.h"

namespace runtime {

namespace {

std::string joined(const std::vector<AssetIssue>& issues) {
    std::string out = "Broken asset data:";
    for (const auto& issue : issues) {
        out += '\n';
        out += issue.text();
    }
    return out;
}

}  // namespace

std::string AssetIssue::text() const {
    std::string out = source.file;
    out += ':';
    out += std::to_string(source.line);
    out += ": ";
    if (!symbol.empty()) {
        out += symbol;
        out += ": ";
    }
    out += message;
    return out;
}

// The base is initialised before issues_, so joined reads the list before it is moved away.
AssetDataError::AssetDataError(std::vector<AssetIssue> issues)
    : std::runtime_error(joined(issues)), issues_(std::move(issues)) {}

}  // namespace runtime
