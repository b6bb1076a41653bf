#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace runtime {

class DisplayObject;

// Images loaded by name, process-wide. The application loads none; tests
// add what they need and clear() when done.
class LoadedImages {
public:
    LoadedImages() = delete;

    static void add(const std::string& name, std::shared_ptr<DisplayObject> content);
    // The content of the image of that name, or null.
    static std::shared_ptr<DisplayObject> find(std::string_view name);
    static void clear();

private:
    static std::map<std::string, std::shared_ptr<DisplayObject>, std::less<>>& images();
};

}  // namespace runtime
