#pragma once

#include <memory>
#include <vector>

#include "runtime/core/Context.h"

namespace testutil {

// A manual context whose random source plays back `values` in a loop.
class ScriptedRandomContext {
public:
    explicit ScriptedRandomContext(std::vector<double> values) {
        manual_.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::move(values)));
    }
    double nextDraw() { return manual_.context().random().next(); }
    runtime::ManualContext& manual() { return manual_; }

private:
    runtime::ManualContext manual_;
};

}  // namespace testutil
