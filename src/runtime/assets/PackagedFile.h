#pragma once

#include <filesystem>
#include <string>

namespace runtime {

// Files that ship beside the program and are read by something other than
// the program itself (the web pages its web view shows). They are looked
// for under assets/ beside the executable, then one folder up (the tests'
// executables sit one below the build folder), then in the source tree the
// program was built from.
class PackagedFile {
public:
    // The file's path, or an empty path when it is in none of those places.
    static std::filesystem::path find(const std::string& relativePath);
    // Its file:// address (percent-encoded), or the empty text.
    static std::string url(const std::string& relativePath);
    // The file:// address of an absolute path.
    static std::string fileURL(const std::filesystem::path& absolute);
};

}  // namespace runtime
