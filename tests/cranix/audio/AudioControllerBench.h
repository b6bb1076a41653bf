#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/SceneAudioController.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/xml/XmlElement.h"
#include "utils/sound/SoundBench.h"

namespace audiotest {

using cranix::AudioCollection;
using cranix::AudioPlaybackManager;
using cranix::SceneAudioController;
using Events = std::vector<std::string>;

// Sound assets by name with their lengths in ms; any other name throws as a
// missing asset class does.
inline cranix::AudioAssetSource assetsWith(std::map<std::string, double> lengths) {
    cranix::AudioAssetSource assets;
    assets.getSound = [lengths](const std::string& name) -> std::optional<runtime::Sound> {
        auto found = lengths.find(name);
        if (found == lengths.end()) throw std::runtime_error("Could not getClass with name: " + name);
        return soundtest::SoundBench::sound(found->second);
    };
    return assets;
}

inline const std::map<std::string, double> SOUNDS = {
    {"x", 100}, {"y", 100}, {"play", 500}, {"home", 500}, {"hint", 300}, {"tune", 20000}, {"speech", 17000},
};

inline std::shared_ptr<runtime::Sprite> sprite(const std::string& name) {
    auto s = std::make_shared<runtime::Sprite>();
    s->setName(name);
    return s;
}

inline std::shared_ptr<runtime::MovieClip> clip(int frames, const std::string& name = {}) {
    auto c = std::make_shared<runtime::MovieClip>(std::make_shared<runtime::Timeline>(frames));
    c->setName(name);
    return c;
}

inline void mouse(runtime::DisplayObject& target, const char* type) {
    runtime::MouseEvent event(type, false);
    target.dispatchEvent(event);
}

// Records the playback manager's notifiers as "<notifier> <collection id>".
inline void record(AudioPlaybackManager& manager, Events& events) {
    auto add = [&events](AudioPlaybackManager::Notifier& notifier, std::string name) {
        notifier.add([&events, name](const AudioCollection::Ptr& c) { events.push_back(name + " " + c->id()); });
    };
    add(manager.collectionBegin, "collectionBegin");
    add(manager.soundBegin, "soundBegin");
    add(manager.soundInterrupted, "soundInterrupted");
    add(manager.soundComplete, "soundComplete");
    add(manager.collectionComplete, "collectionComplete");
}

// A manual clock, the virtual audio device, a skin and a view element
// built from the sound XML of each test.
class ControllerBench {
public:
    std::shared_ptr<SceneAudioController> controller(const std::string& soundXml,
                                                     const std::string& view = "game:mainView") {
        auto c = SceneAudioController::create(assetsWith(SOUNDS), skin, view);
        c->initFromXML(runtime::XmlElement::parse("<view id=\"mainView\">" + soundXml + "</view>"));
        return c;
    }

    soundtest::SoundBench bench;
    std::shared_ptr<runtime::Sprite> skin = sprite("skin");
};

}  // namespace audiotest
