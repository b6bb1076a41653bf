#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../sound/SoundBench.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "utils/sound/SoundClassLookup.h"
#include "utils/sound/SoundManager.h"
#include "utils/ui/ClipButton.h"

namespace uitest {

// A clip of one frame per label (label i on frame i + 2, frame 1 unlabelled),
// with a 40 x 20 box to hit.
inline std::shared_ptr<runtime::MovieClip> makeClip(const std::vector<std::string>& labels,
                                                    const std::string& name = "playButton") {
    auto timeline = std::make_shared<runtime::Timeline>(static_cast<int>(labels.size()) + 1);
    for (size_t i = 0; i < labels.size(); ++i) timeline->addLabel(labels[i], static_cast<int>(i) + 2);
    auto clip = std::make_shared<runtime::MovieClip>(timeline);
    clip->setName(name);
    clip->graphics().beginFill(0x3366CC);
    clip->graphics().drawRect(0, 0, 40, 20);
    return clip;
}

// A click sent by code, as the platform sends it to the clip.
inline void sendClick(runtime::DisplayObject& target) {
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    target.dispatchEvent(click);
}

// A stage with a skin holding the clip at (100, 50); the sound bench for the
// button sounds; the class-wide labels as the bootstrap sets them.
class ButtonFixture {
public:
    explicit ButtonFixture(const std::vector<std::string>& labels = {"up", "over", "disabled"})
        : clip(makeClip(labels)) {
        utils::ClipButton::defaultEnabledLabel = "up";
        utils::ClipButton::overLabel = "over";
        stage->addChild(skin);
        skin->addChild(clip);
        clip->setX(100);
        clip->setY(50);
    }
    ~ButtonFixture() {
        utils::ClipButton::defaultEnabledLabel = "_up";
        utils::ClipButton::overLabel = "_over";
    }

    void registerSound(const std::string& id) {
        utils::SoundManager::quickRegisterSound(id, utils::SoundClass{"tone_100"});
    }
    // Pointer down and up inside the clip's box.
    void clickAt(double x = 110, double y = 60) {
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
    std::string label() const { return clip->currentFrameLabel(); }

    soundtest::SoundBench bench;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<runtime::MovieClip> skin = std::make_shared<runtime::MovieClip>();
    std::shared_ptr<runtime::MovieClip> clip;
};

}  // namespace uitest
