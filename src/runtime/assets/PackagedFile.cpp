/*
 * Locates a shipped file by trying several asset folders in turn and can express its path as a
 * file URL. find() returns the first regular file it meets, and url() passes that path to the
 * encoder.
 */
#include "runtime/assets/PackagedFile.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace runtime {

namespace {

// On Linux this link names the running binary whatever the working directory is; if it cannot be
// read, the path is empty.
std::filesystem::path executableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

// The slash counts as plain here so that folder separators survive the encoding.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

}  // namespace

std::filesystem::path PackagedFile::find(const std::string& relativePath) {
    const auto folder = executableFolder();
    // The order is the priority. For a program in /app/build/tests these are
    // /app/build/tests/assets, /app/build/assets and the source tree's folder.
    std::array<std::filesystem::path, 3> roots{folder / "assets", folder.parent_path() / "assets",
                                               std::filesystem::path(BIXNUNA_SOURCE_DIR) / "assets"};
    for (const auto& root : roots) {
        std::error_code error;
        const auto candidate = root / relativePath;
        // The overloads with an error code report a missing file as false instead of throwing;
        // folders do not match either.
        if (!root.empty() && std::filesystem::is_regular_file(candidate, error))
            return std::filesystem::weakly_canonical(candidate, error);
    }
    return {};
}

std::string PackagedFile::url(const std::string& relativePath) {
    const auto path = find(relativePath);
    return path.empty() ? std::string() : fileURL(path);
}

std::string PackagedFile::fileURL(const std::filesystem::path& absolute) {
    std::string result = "file://";
    for (const unsigned char c : absolute.string()) {
        if (unreserved(c)) {
            result += static_cast<char>(c);
        } else {
            char escaped[4];
            // Three characters and the closing null fill the buffer exactly. The byte is unsigned,
            // so it never needs more than two digits: a space becomes %20.
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            result += escaped;
        }
    }
    return result;
}

}  // namespace runtime
