#pragma once

#include "runtime/render/CairoTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/shell/InputScript.h"

namespace runtime {

class IScreen;
class MainLoop;
class Stage;

// Runs the application without a window, as the window does (the built-in
// sounds synthesised in the background from the start): on the manual clock (40 ms a
// frame) and the virtual audio device, on a fake screen of a given size, fed
// by an input script. It writes the screenshots the script asks for, checks
// its scenes and, when given a path, logs update and render times per frame.
class HeadlessRunner {
public:
    // Draws the stage onto an ARGB32 surface of the stage's pixel size.
    using Renderer = std::function<void(const Stage& stage, cairo_surface_t* target)>;
    // Builds the application onto the loop's stage.
    using Start = std::function<void(MainLoop& loop, const IScreen& screen)>;
    using SceneProbe = std::function<std::vector<std::string>()>;
    // Called around each frame with its number; `after` stops the run by
    // returning false.
    using BeforeFrame = std::function<void(int frame, MainLoop& loop)>;
    using AfterFrame = std::function<bool(int frame, MainLoop& loop)>;

    struct Options {
        int width = 1280;
        int height = 800;
        int frames = 0;  // at least the script's length
        InputScript script;
        std::string timingLogPath;
        // Seeds the random source, so one seed replays one run.
        uint64_t seed = 1;
        // The ids of the scenes on show, outermost first, for the script's
        // expect-scene checks; the application supplies it from its start.
        SceneProbe showingScenes;
        // Draws every frame, not only those shot or timed.
        bool renderEveryFrame = false;
        // Input made up as the run goes (the random run), besides the script.
        BeforeFrame beforeFrame;
        AfterFrame afterFrame;
    };

    HeadlessRunner(Options options, Renderer renderer);

    // 0 when the run was clean, 1 when the application failed to start or
    // the loop caught an exception from it, 2 when a screenshot or the log
    // could not be written, 3 when an expect-scene check failed (the run
    // stops there).
    int run(const Start& start);

private:
    // Whether `id` is on show; traces what was found when it is not.
    bool sceneShowing(int frame, const std::string& id) const;

    Options options_;
    Renderer renderer_;
};

}  // namespace runtime
