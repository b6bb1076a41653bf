/*
 * Keeps one shared clip and moves it to the timeline frame that a key maps to. The clip is built
 * by the first update, and again by the first one after reset().
 */
#include "app/view/common/ViewFrameManager.h"

#include <map>
#include <stdexcept>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"

namespace app {

int ViewFrameManager::frameOf(const std::string& key) {
    static const std::map<std::string, int, std::less<>> frames = {
        {"HUB", 1}, {"TITLE", 1}, {"BG", 2}, {"MG", 3}, {"FS", 4},
        {"TR", 5},  {"FG", 6},    {"TT", 7}, {"WEBVIEW", 8},
    };
    // Keys match whole and by case: "BG" gives 2, while "bg" or "BG1" falls back to 1.
    const auto found = frames.find(key);
    return found != frames.end() ? found->second : 1;
}

std::shared_ptr<runtime::MovieClip> ViewFrameManager::updateFrameView(const std::string& key) {
    // frame_ is assigned only once makeFrame() has returned, so a throw leaves it null and the
    // next call tries again.
    if (!frame_) frame_ = makeFrame();
    frame_->gotoAndStop(frameOf(key));
    return frame_;
}

std::shared_ptr<runtime::MovieClip> ViewFrameManager::makeFrame() {
    const auto& library = runtime::AssetLibrary::builtIn();
    if (!library.has(FRAME_CLASS))
        throw std::runtime_error(std::string("No class named ") + FRAME_CLASS + " in the asset library");
    auto frame = library.newClip(FRAME_CLASS);
    if (!frame) throw std::runtime_error("Could not get FRAME class with name: ");
    frame->setX(FRAME_X);
    frame->setY(FRAME_Y);
    frame->setMouseEnabled(false);
    frame->setMouseChildren(false);
    return frame;
}

}  // namespace app
