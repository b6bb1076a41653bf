#pragma once

#include <string>
#include <vector>

#include "runtime/web/ISystemOpener.h"

namespace runtime {

// A system opener for tests and the headless runner: it opens nothing and
// remembers every address, in order.
class RecordingSystemOpener : public ISystemOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }

    std::vector<std::string> opened;
};

}  // namespace runtime
