#pragma once

#include <memory>
#include <string>

namespace runtime {
class MovieClip;
}

namespace app {

// The one decorative frame that lies above every scene, made on first use
// from the compiled-in "Frame" clip and kept for the whole run. It sits at
// (-44, -61) in logical points, reaching past the 720 by 440 area, and
// takes no pointer input, so clicks reach what lies below it.
class ViewFrameManager {
public:
    static constexpr const char* FRAME_CLASS = "Frame";
    static constexpr double FRAME_X = -44;
    static constexpr double FRAME_Y = -61;

    ViewFrameManager() = delete;

    // The frame clip, stopped on the frame of `key`: "HUB" and "TITLE" 1,
    // the game prefixes "BG" 2, "MG" 3, "FS" 4, "TR" 5, "FG" 6, "TT" 7,
    // "WEBVIEW" 8, anything else 1. Raises std::runtime_error when the
    // library holds no "Frame" clip.
    static std::shared_ptr<runtime::MovieClip> updateFrameView(const std::string& key);

    // The frame number of a key, as above.
    static int frameOf(const std::string& key);
    // Drops the frame clip; the next update makes a new one.
    static void reset() { frame_.reset(); }

private:
    static std::shared_ptr<runtime::MovieClip> makeFrame();

    static inline std::shared_ptr<runtime::MovieClip> frame_;
};

}  // namespace app
