#pragma once

#include "runtime/render/CairoTypes.h"

#include <functional>
#include <string>

#include "runtime/shell/InputScript.h"

namespace runtime {

class IScreen;
class MainLoop;
class Stage;

// Runs the application without a window: on the manual clock (40 ms a
// frame) and the virtual audio device, at a given screen size, fed by an
// input script, on a fake screen of that size. It writes the screenshots the script asks for and, when
// given a path, a per-frame log of update and render times.
class HeadlessRunner {
public:
    // Draws the stage onto an ARGB32 surface of the stage's pixel size.
    using Renderer = std::function<void(const Stage& stage, cairo_surface_t* target)>;
    // Builds the application onto the loop's stage.
    using Start = std::function<void(MainLoop& loop, const IScreen& screen)>;

    struct Options {
        int width = 1280;
        int height = 800;
        int frames = 0;  // at least the script's length
        InputScript script;
        std::string timingLogPath;
    };

    HeadlessRunner(Options options, Renderer renderer);

    // 0 when the run was clean, 1 when the application failed to start or
    // the loop caught an exception from it, 2 when a screenshot or the log
    // could not be written.
    int run(const Start& start);

private:
    Options options_;
    Renderer renderer_;
};

}  // namespace runtime
