/*
 * Builds a scene's voice-over tree from XML, registers the sounds it names and runs the managers
 * that play them. Order matters: init() creates the managers, registerCharacter() needs the
 * playback manager, and initFromXML() needs the characters its leaves name. While active, timeouts
 * and hover prompts arrive as events and are turned into calls on the playback manager with the
 * current filter. destroy() ends all of this once, and the entry points that check destroyed_ do
 * nothing afterwards.
 */
#include "cranix/audio/SceneAudioController.h"

#include <exception>
#include <stdexcept>

#include "cranix/assets/IAssetProvider.h"
#include "cranix/audio/AudioHighlightManager.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "cranix/audio/CharacterController.h"
#include "cranix/audio/PauseOnButtonManager.h"
#include "cranix/audio/TimeoutManager.h"
#include "runtime/audio/Sound.h"
#include "runtime/core/Context.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/xml/XmlElement.h"
#include "utils/injection/NumberParser.h"
#include "utils/log/Debug.h"
#include "utils/sound/SoundManager.h"
#include "utils/subtitle/SubtitleData.h"

namespace cranix {

using utils::Debug;
using utils::SoundManager;

namespace {

// The largest 32-bit signed integer, so "max" is a very high finite count.
constexpr int MAX_LOOPS = 2147483647;

int64_t now() { return runtime::Context::current().clock().nowMs(); }

// "max", or the integer part of the leading number; no number gives 0.
int parseLoops(const std::string& text) {
    if (text == "max") return MAX_LOOPS;
    return utils::NumberParser::toInt32(utils::NumberParser::parseInt(text));
}

}  // namespace

SceneAudioController::SceneAudioController(Key, AssetsPtr assets, ContainerPtr viewContainer,
                                           std::string subChannelID)
    : assets(std::move(assets)), viewContainer(std::move(viewContainer)), subChannelID(std::move(subChannelID)) {}

// Does no teardown of its own. The registered sounds are given back by unregisterSounds(), which
// destroy() calls, so the owner has to call destroy().
SceneAudioController::~SceneAudioController() = default;

// Kept apart from the constructor because shared_from_this() works only once a shared_ptr owns the
// object. The other methods use these managers without a null check, so this has to run first.
void SceneAudioController::init() {
    _playbackManager = std::make_shared<AudioPlaybackManager>(subChannelID);
    timeoutManager = std::make_shared<TimeoutManager>(TIMEOUT_DELAY);
    timeoutManager->addEventListener(TimeoutManager::EV_TIMER, shared_from_this(), &SceneAudioController::onTimeout);
    _voxHighlightManager = std::make_shared<AudioHighlightManager>(_playbackManager, viewContainer);
    _voxPauseOnButtonManager = std::make_shared<PauseOnButtonManager>(_playbackManager, viewContainer);
    _voxPauseOnButtonManager->pauseOnSignal.add(shared_from_this(), &SceneAudioController::onPauseOn);
}

// --- the sound XML ---------------------------------------------------------

void SceneAudioController::initFromXML(const runtime::XmlElement& xml, const SubtitleDataPtr& subtitleData) {
    for (const runtime::XmlElement& child : xml.children("sound")) registerCollectionFromXML(child, nullptr, subtitleData);
}

SceneAudioController::CollectionPtr SceneAudioController::registerCollectionFromXML(
    const runtime::XmlElement& xml, const CollectionPtr& parent, const SubtitleDataPtr& subtitleData) {
    // The node is made before its children because each child receives it as parent. The children
    // are then finished, sounds included, before this node is registered.
    CollectionPtr collection = makeCollection(xml, parent);
    const auto children = xml.children("sound");
    for (const runtime::XmlElement& child : children)
        collection->addItem(registerCollectionFromXML(child, collection, subtitleData));
    // Only elements without nested sounds stand for a real sound; groups load no asset.
    if (children.empty()) registerLeaf(collection, subtitleData);
    // Groups and top-level elements are registered under their id. A nested leaf is left out here
    // and is reached through its parent, unless registerLeaf() adds it for a prompt.
    if (collection->hasChildren() || !parent) _playbackManager->registerCollection(collection->id(), collection);
    return collection;
}

SceneAudioController::CollectionPtr SceneAudioController::makeCollection(const runtime::XmlElement& xml,
                                                                         const CollectionPtr& parent) {
    std::string id = xml.attribute("id");
    // The counter belongs to the controller and not to one XML document, so generated ids stay
    // distinct across several initFromXML() calls.
    if (id.empty()) id = AUTO_ID + std::to_string(autoIDCounter++);
    auto collection = std::make_shared<AudioCollection>(id, parent);
    // A missing attribute and an empty one are treated alike. For the modes and loops this keeps
    // the collection's own default; the other settings are explicitly set to nothing.
    auto text = [&xml](const char* name) -> std::optional<std::string> {
        std::string value = xml.attribute(name);
        if (value.empty()) return std::nullopt;
        return value;
    };
    if (auto v = text("selectionMode")) collection->setSelectionMode(*v);
    if (auto v = text("sequenceMode")) collection->setSequenceMode(*v);
    collection->setFilter(text("filter"));
    collection->setPauseOn(text("pauseOn"));
    collection->setHighlight(text("highlight"));
    if (auto v = text("loops")) collection->setLoops(parseLoops(*v));
    collection->setCharacter(text("character"));
    return collection;
}

void SceneAudioController::registerLeaf(const CollectionPtr& leaf, const SubtitleDataPtr& subtitleData) {
    registerCollection(leaf, subtitleData);
    // PauseOnButtonManager looks only at collections registered with the playback manager, so
    // without this line a nested leaf's hover prompt would never be hooked up.
    if (leaf->pauseOn()) _playbackManager->registerCollection(leaf->id(), leaf);
    if (leaf->character()) registerCharacterClip(leaf);
}

void SceneAudioController::registerCharacterClip(const CollectionPtr& leaf) {
    const std::string& character = *leaf->character();
    std::shared_ptr<CharacterController> controller = getCharacterController(character);
    // An unknown character stops the whole XML load with an exception, while a missing clip below
    // is only logged. Characters must therefore be registered before initFromXML().
    if (!controller)
        throw std::runtime_error("SceneVoxLogic : initFromXML : no characterController has been defined for " +
                                 character);
    // Character "fox" and leaf "hello" look for the clip "fox_hello". It is filed under "hello"
    // alone, since the sound signals are matched by leaf id.
    const std::string name = character + "_" + leaf->id();
    std::shared_ptr<runtime::MovieClip> clip;
    // A provider that throws is treated like one that returns null: the line keeps its sound and
    // just has no talking clip.
    try {
        clip = assets ? assets->getClip(name) : nullptr;
    } catch (const std::exception&) {
        clip = nullptr;
    }
    if (!clip) {
        Debug::log("    WARNING :", name, "unable to register with character controller");
        return;
    }
    controller->registerVOXClip(leaf->id(), clip);
    Debug::log("    WARNING :", name, "successfully registered");
}

void SceneAudioController::registerCollection(const CollectionPtr& collection, const SubtitleDataPtr& subtitleData) {
    registerSound(collection->id(), subtitleData);
}

void SceneAudioController::registerSound(const std::string& id, const SubtitleDataPtr& subtitleData) {
    // A sound that is already registered is not added to this controller's list, so
    // unregisterSounds() leaves it to whoever registered it.
    if (SoundManager::soundIsRegistered(id)) return;
    registeredSoundIDs.push_back(id);
    try {
        std::shared_ptr<runtime::Sound> sound = assets ? assets->getSound(id) : nullptr;
        // Thrown to reach the handler below, so a missing asset and a failing provider end in the
        // same log line and loading goes on.
        if (!sound) throw std::runtime_error("no sound asset " + id);
        SoundManager::quickRegisterSound(id, *sound, 1, subtitleData ? subtitleData->getSubtitleData(id) : nullptr);
    } catch (const std::exception&) {
        Debug::log("WARNING : SceneVoxLogic : collectionFromXML : unable to register sound with id :", id);
    }
}

// --- life ------------------------------------------------------------------

void SceneAudioController::activate() {
    if (destroyed_) return;
    timeoutManager->start();
    _voxHighlightManager->activate();
    // Hooks the prompts of the collections known at this moment, so the XML should be loaded
    // before activation.
    _voxPauseOnButtonManager->activate();
    resetSecondsSinceStart();
}

// Stops the timeout, highlights, prompts and sounds but keeps the collections and registered
// sounds, so activate() can start the scene again.
void SceneAudioController::deactivate() {
    if (destroyed_) return;
    timeoutManager->stop();
    _voxHighlightManager->deactivate();
    _voxPauseOnButtonManager->deactivate();
    Debug::log("££££ deactivate audio controller");
    _playbackManager->stopAllSounds();
}

// Affects only the timeout and the playback. Hover prompts stay hooked, and secondsSinceStart()
// goes on counting.
void SceneAudioController::pause() {
    if (destroyed_) return;
    timeoutManager->pause();
    _playbackManager->pause();
}

void SceneAudioController::unpause() {
    if (destroyed_) return;
    timeoutManager->unpause();
    _playbackManager->unpause();
}

void SceneAudioController::unregisterSounds() {
    // The list is emptied before the sounds are destroyed, so a second call finds nothing to do.
    const std::vector<std::string> ids = std::exchange(registeredSoundIDs, {});
    for (const std::string& id : ids) SoundManager::destroySound(id);
}

void SceneAudioController::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so a callback that leads back here returns at once.
    destroyed_ = true;
    // A prompt, a timer tick or a notifier may have led here: what they run
    // on stays until the tick ends.
    if (auto self = weak_from_this().lock()) runtime::Context::current().deferRelease(self);
    _playbackManager->destroy();
    SoundManager::stopChannel(SoundManager::CHANNEL_VOX);
    SoundManager::stopChannel(SoundManager::CHANNEL_MUSIC);
    timeoutManager->stop();
    timeoutManager->destroy();
    _voxHighlightManager->destroy();
    _voxPauseOnButtonManager->destroy();
    // registerCharacter() hands out shared pointers, so a controller may outlive this map.
    // Destroying it explicitly makes it drop its listeners and its hold on the playback manager.
    for (auto& [character, controller] : characterControllersByCharacter) controller->destroy();
    characterControllersByCharacter.clear();
    _voxFilter.reset();
    // Comes last, after playback has been shut down and the voice and music channels stopped.
    unregisterSounds();
}

// --- characters, prompts and the clock --------------------------------------

std::shared_ptr<CharacterController> SceneAudioController::registerCharacter(const std::string& characterID,
                                                                             const ContainerPtr& container) {
    auto controller = std::make_shared<CharacterController>(_playbackManager, container);
    // Registering the same character again replaces the map entry without destroying the earlier
    // controller. The new one starts with updates disabled, so the caller has to enable them.
    characterControllersByCharacter[characterID] = controller;
    return controller;
}

std::shared_ptr<CharacterController> SceneAudioController::getCharacterController(const std::string& character) const {
    auto found = characterControllersByCharacter.find(character);
    return found == characterControllersByCharacter.end() ? nullptr : found->second;
}

SceneAudioController::FilterPtr SceneAudioController::updateVoxFilter() { return _voxFilter; }

void SceneAudioController::onTimeout(runtime::Event&) {
    if (destroyed_) return;
    // The filter is fetched for each prompt and not stored with the listener, so a change applies
    // from the next prompt on.
    _playbackManager->playTimeoutVox(false, {}, updateVoxFilter());
}

void SceneAudioController::onPauseOn(const std::string& collectionID) {
    if (destroyed_) return;
    _playbackManager->playPauseOnVox(collectionID, false, {}, updateVoxFilter());
}

void SceneAudioController::resetSecondsSinceStart() { sceneStartTime = now(); }

// Whole seconds, rounded down: 2999 ms after activation gives 2.
int SceneAudioController::secondsSinceStart() const { return static_cast<int>((now() - sceneStartTime) / 1000); }

}  // namespace cranix
