#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace runtime {

// Where a piece of asset data was written.
struct SourceRef {
    std::string file;
    int line = 0;
    bool operator==(const SourceRef&) const = default;
};

// One fault in the asset data:
// "samples/SampleButton.xml:12: SampleButton: span 1..4 lies outside the 3 frames"
struct AssetIssue {
    SourceRef source;
    std::string symbol;  // "" when the fault lies outside any symbol
    std::string message;

    std::string text() const;
};

// Raised when asset data holds faults; what() lists them one per line.
class AssetDataError : public std::runtime_error {
public:
    explicit AssetDataError(std::vector<AssetIssue> issues);

    const std::vector<AssetIssue>& issues() const { return issues_; }

private:
    std::vector<AssetIssue> issues_;
};

}  // namespace runtime
