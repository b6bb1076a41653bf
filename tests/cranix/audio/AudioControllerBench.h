/*
 * Lets scene audio controllers run in tests without real assets or a sound device. A fake provider
 * makes sounds and clips by name, small helpers make sprites, clips and mouse events, and a
 * recorder turns the playback manager's notifications into strings that a test can compare in
 * order. ControllerBench joins these: it creates a controller over the fake assets and its own
 * skin, then feeds it the test's XML.
 */
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cranix/assets/IAssetProvider.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/SceneAudioController.h"
#include "runtime/audio/Sound.h"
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

// Sounds by name with their lengths in ms, and clips of the names listed;
// any other name throws as a missing asset class does.
class FakeAssets : public cranix::IAssetProvider {
public:
    explicit FakeAssets(std::map<std::string, double> lengths, std::vector<std::string> clips = {})
        : lengths_(std::move(lengths)), clips_(std::move(clips)) {}

    // Classes are looked up among the clips alone, so asking for a sound's name here throws.
    std::shared_ptr<runtime::DisplayObject> getClass(const std::string& name) const override { return getClip(name); }
    std::shared_ptr<runtime::MovieClip> getClip(const std::string& name) const override {
        if (std::find(clips_.begin(), clips_.end(), name) == clips_.end()) missing(name);
        // Each call makes a new clip of ten frames, so callers never share a playhead.
        auto clip = std::make_shared<runtime::MovieClip>(std::make_shared<runtime::Timeline>(10));
        clip->setName(name);
        return clip;
    }
    std::shared_ptr<runtime::Sound> getSound(const std::string& name) const override {
        auto found = lengths_.find(name);
        if (found == lengths_.end()) missing(name);
        return std::make_shared<runtime::Sound>(soundtest::SoundBench::sound(found->second));
    }
    std::shared_ptr<runtime::BitmapData> getBitmapData(const std::string& name) const override {
        // No bitmap exists here: this throws for every name, and the return below is never
        // reached.
        missing(name);
        return nullptr;
    }

private:
    // Being noreturn, it lets callers go on to use their lookup result without an else branch.
    [[noreturn]] static void missing(const std::string& name) {
        throw std::runtime_error("Could not getClass with name: " + name + " check that the linkage id is set");
    }

    std::map<std::string, double> lengths_;
    std::vector<std::string> clips_;
};

inline std::shared_ptr<FakeAssets> assetsWith(std::map<std::string, double> lengths,
                                              std::vector<std::string> clips = {}) {
    return std::make_shared<FakeAssets>(std::move(lengths), std::move(clips));
}

// An inline constant, so all test files that include this header share one map. The lengths run
// from 100 for the short effects to 20000 for the tune.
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
    // The false makes the event one that doesn't bubble: listeners on the target hear it, its
    // parents' bubbling listeners don't.
    runtime::MouseEvent event(type, false);
    target.dispatchEvent(event);
}

// Records the playback manager's notifiers as "<notifier> <collection id>".
inline void record(AudioPlaybackManager& manager, Events& events) {
    auto add = [&events](AudioPlaybackManager::Notifier& notifier, std::string name) {
        // The name is copied because add's parameter is gone once add returns. The events list is
        // held by reference, so it must live as long as the manager can still notify.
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
    // The wrapper's id is always mainView, matching the default view name after its colon; passing
    // another view doesn't change it. Controllers made by one bench share its skin but each gets
    // its own assets, and the bench keeps no pointer to them.
    std::shared_ptr<SceneAudioController> controller(const std::string& soundXml,
                                                     const std::string& view = "game:mainView") {
        auto c = SceneAudioController::create(assetsWith(SOUNDS), skin, view);
        c->initFromXML(runtime::XmlElement::parse("<view id=\"mainView\">" + soundXml + "</view>"));
        return c;
    }

    // Declared before the skin, so the virtual device is ready first and goes last.
    soundtest::SoundBench bench;
    std::shared_ptr<runtime::Sprite> skin = sprite("skin");
};

}  // namespace audiotest
