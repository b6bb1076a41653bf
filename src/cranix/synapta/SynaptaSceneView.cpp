/*
 * Turns a view element into a working screen and takes it down again. During init the view's own
 * navigation table is filled first, because both the skin's buttons and the debug screen look
 * signals up in it. Clicks and the back key then meet in navigateTo, which dispatches an element
 * on the shared scene signals, while a signal without an element goes to executeAction. The
 * buttons list serves lookup by name, debug layout and teardown, and registering the same objects
 * with the view ties them to its life. After destroy the shared references are empty, and the
 * entry points that could still be called return early.
 */
#include "cranix/synapta/SynaptaSceneView.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "cranix/assets/IAssetProvider.h"
#include "cranix/check/ConfigurationFault.h"
#include "cranix/scene/NavigationSignal.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/scene/SceneSignals.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "utils/injection/ClassTable.h"
#include "utils/injection/NumberParser.h"
#include "utils/injection/PropertyInjector.h"
#include "utils/log/Debug.h"
#include "utils/log/TextForm.h"
#include "utils/math/NumberConversion.h"
#include "utils/sound/SoundManager.h"
#include "utils/subtitle/AudioSubtitleManager.h"
#include "utils/subtitle/SubtitleManager.h"
#include "utils/ui/TextButton.h"
#include "utils/ui/ToggleButton.h"

namespace cranix {

using utils::Debug;

namespace {

// Game prefixes a skin id may hold, in the order the back key tests them.
constexpr std::array<const char*, 6> GAME_PREFIXES = {"MG", "BG", "FS", "FG", "TT", "TR"};
// Both are read by hand and passed to the add methods; the other attributes of the element are
// injected into the finished button as properties.
const std::vector<std::string> BUTTON_SKIP = {"id", "signal"};

bool holdsText(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A missing attribute counts as 0, so an accessible element may leave out layer or baseTabIndex.
int integerAttribute(const runtime::XmlElement& node, const char* name) {
    return node.hasAttribute(name) ? utils::NumberParser::toInt32(utils::NumberParser::parseInt(node.attribute(name)))
                                   : 0;
}

}  // namespace

SynaptaSceneView::SynaptaSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<Config> config,
                                   std::shared_ptr<IAssetProvider> assets, std::shared_ptr<SceneSignals> signals,
                                   std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID,
                                   std::string viewTitle)
    : viewNode(viewNode),
      config(std::move(config)),
      assets(std::move(assets)),
      signals(std::move(signals)),
      subtitleManager(std::move(subtitleManager)),
      sceneSkinID(std::move(sceneSkinID)),
      viewTitle(std::move(viewTitle)) {
    setClassName("SynaptaSceneView");
}

SynaptaSceneView::~SynaptaSceneView() {
    // A view dropped without destroy (a subclass init that failed) must not
    // stay among the key listeners.
    stopListeningToKeys();
}

const utils::ClassDescription& SynaptaSceneView::typeDescription() {
    static const utils::ClassDescription table = utils::ClassTable<SynaptaSceneView>("SynaptaSceneView");
    return table;
}

RegisteredClass SynaptaSceneView::registeredClass() {
    return RegisteredClass::view<SynaptaSceneView>(SynaptaSceneFactory::DEFAULT_VIEW_CLASS);
}

std::string SynaptaSceneView::toString() const {
    return utils::TextForm::objectText(typeid(*this)) + " '" + viewTitle + "'";
}

// Empty when no shared pointer owns the view, as in its constructor or for a view on the stack:
// lock gives null and the cast passes the null on. Callers test for this and fall back to a plain
// pointer.
std::weak_ptr<SynaptaSceneView> SynaptaSceneView::weakSelf() {
    return std::static_pointer_cast<SynaptaSceneView>(weak_from_this().lock());
}

// ---- init -----------------------------------------------------------------

void SynaptaSceneView::init() {
    SpriteSceneView::init();
    if (initialised) throw std::runtime_error("Attempt to re-init");
    // Set before the building starts, so an init that fails halfway also counts as the one allowed
    // call.
    initialised = true;
    initNavigationTable();
    // Comes before the skin on purpose or not, this order means that a view showing the debug
    // screen hears the back key as well.
    listenToKeys();
    buildSkin();
    disableInteraction();
}

void SynaptaSceneView::initNavigationTable() {
    navigationTable = std::make_shared<NavigationTable>();
    for (const auto& node : viewNode.children("navigation")) {
        // The whole element is stored under its signal, because a click later dispatches the
        // element itself and not just the signal's name.
        navigationTable->registerNavigation(node.attribute("signal"), node);
    }
}

void SynaptaSceneView::listenToKeys() {
    if (const auto self = weakSelf().lock()) {
        ApplicationKeyNotifier::keyDown().add(self, &SynaptaSceneView::onKeyDown);
    } else {
        // With a plain pointer the notifier cannot tell when the view has gone, so the removal in
        // destroy or the destructor is what ends the listening in time.
        ApplicationKeyNotifier::keyDown().add(this, &SynaptaSceneView::onKeyDown);
    }
}

void SynaptaSceneView::stopListeningToKeys() { ApplicationKeyNotifier::keyDown().removeAllOf(this); }

// Handles failures at two levels. An error about the skin as a whole lands in the catch below and
// replaces the skin with the debug screen, while initButtons and initToggleButtons catch the
// errors of single elements themselves, so one bad button does not cost the view its skin.
void SynaptaSceneView::buildSkin() {
    try {
        if (!assets) throw std::runtime_error("no asset provider");
        const auto skin = assets->getClip(sceneSkinID);
        // A name of something that is no clip gives null: the debug screen
        // then shows instead of a blank view.
        if (!skin) throw std::runtime_error("the skin " + sceneSkinID + " is not a clip");
        skin->gotoAndStop(1);
        // Must be set before the buttons are made: requireButtonSkin searches this clip when it is
        // given no container.
        _sceneSkin = skin;
        addChild(skin);
        initButtons();
        initToggleButtons();
    } catch (const std::exception& error) {
        Debug::warning(*this, "could not build the skin", sceneSkinID, "-", error.what());
        ConfigurationFault::trace(viewNode, "could not build the skin " + sceneSkinID + " - " + error.what());
        dropSkin();
        initDebugMode();
    }
}

void SynaptaSceneView::dropSkin() {
    // The failure may have come before the skin was added to the view, or before there was one, so
    // only a skin that is really a child is removed.
    if (_sceneSkin && _sceneSkin->parent() == this) removeChild(_sceneSkin);
    _sceneSkin.reset();
}

// ---- buttons ---------------------------------------------------------------

void SynaptaSceneView::initButtons() {
    // Each element has its own try block. With three button elements of which the second names a
    // missing child, the view ends up with two buttons and one configuration fault traced to the
    // second element.
    for (const auto& node : viewNode.children("button")) {
        const auto id = node.attribute("id");
        const auto signal = node.attribute("signal");
        try {
            const auto button = addClipButton(id, signal);
            // The button is already in the list and registered at this point, so an attribute that
            // cannot be injected is reported but does not take the button away again.
            utils::PropertyInjector::inject(node, utils::ClipButton::typeDescription(), *button, BUTTON_SKIP);
            Debug::log("initButtons - added push button with id, signal:", id, signal);
        } catch (const std::exception& error) {
            Debug::error("Caught Error :: Could not add push button with stage instance with name " + id);
            Debug::log(*this, "initButtons -", error.what());
            ConfigurationFault::trace(node, error.what());
        }
    }
}

void SynaptaSceneView::initToggleButtons() {
    for (const auto& node : viewNode.children("toggleButton")) {
        const auto id = node.attribute("id");
        const auto signal = node.attribute("signal");
        try {
            const auto button = addToggleButton(id, signal);
            utils::PropertyInjector::inject(node, utils::ToggleButton::typeDescription(), *button, BUTTON_SKIP);
            Debug::log("initButtons - added toggle button with id, signal:", id, signal);
        } catch (const std::exception& error) {
            Debug::error("Caught Error :: Could not add toggle button with stage instance with name " + id);
            Debug::log(*this, "initToggleButtons -", error.what());
            ConfigurationFault::trace(node, error.what());
        }
    }
}

std::shared_ptr<runtime::DisplayObject> SynaptaSceneView::requireButtonSkin(const std::string& instanceName,
                                                                           const ContainerPtr& container) const {
    // On the debug screen there is no skin, so without an explicit container the search has
    // nothing to look through and the call throws.
    auto child = findChildByName(instanceName, container ? container : _sceneSkin);
    if (!child) throw std::runtime_error("Could not find button skin with instance name: " + instanceName);
    return child;
}

std::shared_ptr<utils::ClipButton> SynaptaSceneView::addClipButton(const std::string& instanceName,
                                                                   const std::string& signal, ContainerPtr container,
                                                                   std::optional<utils::TabData> tabData) {
    const auto child = requireButtonSkin(instanceName, container);
    auto node = navigationTable ? navigationTable->getNavigationNode(signal) : runtime::XmlElement();
    if (node.isNull() && config && config->navigationTable) node = config->navigationTable->getNavigationNode(signal);
    // The parameter list and the click function must be chosen together: actOnClick casts the
    // first entry to std::string and navigateOnClick casts it to XmlElement, and std::any_cast
    // throws on any other type.
    const auto button = node.isNull() ? factoryButton(child, actOnClick(), {std::any(signal)})
                                      : factoryButton(child, navigateOnClick(), {std::any(node)});
    adoptButton(button, instanceName, tabData);
    return button;
}

std::shared_ptr<utils::ToggleButton> SynaptaSceneView::addToggleButton(const std::string& instanceName,
                                                                       const std::string& signal,
                                                                       ContainerPtr container,
                                                                       std::optional<utils::TabData> tabData) {
    const auto child = requireButtonSkin(instanceName, container);
    // The configuration's table is not asked here. If "home" is defined only there, a push button
    // with that signal navigates, while a toggle button calls executeAction("home").
    const auto node = navigationTable ? navigationTable->getNavigationNode(signal) : runtime::XmlElement();
    const auto button = node.isNull() ? factoryToggleButton(child, actOnClick(), {std::any(signal)})
                                      : factoryToggleButton(child, navigateOnClick(), {std::any(node)});
    adoptButton(button, instanceName, tabData);
    return button;
}

void SynaptaSceneView::adoptButton(const std::shared_ptr<utils::ClipButton>& button, const std::string& instanceName,
                                   const std::optional<utils::TabData>& tabData) {
    // The factory methods can be overridden, so a null result is turned into an error that the
    // loops over the elements catch and report.
    if (!button) throw std::runtime_error("no button made over " + instanceName);
    button->setTabIndex(tabData ? *tabData : tabDataFor(instanceName));
    button->disableInteraction();
    buttons.push_back(button);
    registerObject(button);
}

utils::TabData SynaptaSceneView::tabDataFor(const std::string& instanceName) const {
    // The first accessible element with the name wins. Only the exact text "true" switches
    // ignoreXY on; "True" or "1" leave it off. Without a match the instance name doubles as the
    // description, so "playButton" gives {"playButton", "playButton"}.
    for (const auto& node : viewNode.children("accessible")) {
        if (node.attribute("name") != instanceName) continue;
        return {node.attribute("name"), node.attribute("desc"), node.attribute("ignoreXY") == "true",
                integerAttribute(node, "layer"), integerAttribute(node, "baseTabIndex")};
    }
    return {instanceName, instanceName};
}

SynaptaSceneView::ClickFunction SynaptaSceneView::navigateOnClick() {
    return onView([](SynaptaSceneView& view, const ClickParams& params) {
        // The cast copies the element out of the parameters, so it stays valid even if the
        // navigation destroys the button that holds them.
        view.navigateTo(std::any_cast<runtime::XmlElement>(params.at(0)));
    });
}

SynaptaSceneView::ClickFunction SynaptaSceneView::actOnClick() {
    return onView([](SynaptaSceneView& view, const ClickParams& params) {
        view.executeAction(std::any_cast<std::string>(params.at(0)));
    });
}

SynaptaSceneView::ClickFunction SynaptaSceneView::onView(ViewCall call) {
    const auto self = weakSelf();
    // A view that no shared pointer holds (built by hand) is called directly.
    if (self.expired()) return [this, call](const ClickParams& params) { call(*this, params); };
    // Capturing a shared pointer would close a cycle, from the view to its button to the click
    // function and back to the view, and none of them would be freed. The locked pointer lasts
    // until the call returns; once the view has gone, a click does nothing.
    return [self, call](const ClickParams& params) {
        if (const auto view = self.lock()) call(*view, params);
    };
}

std::shared_ptr<utils::ClipButton> SynaptaSceneView::factoryButton(const std::shared_ptr<runtime::DisplayObject>& skinClip,
                                                                   ClickFunction onClick, ClickParams onClickParams) {
    return utils::ClipButton::create(skinClip, std::move(onClick), std::move(onClickParams));
}

std::shared_ptr<utils::ToggleButton> SynaptaSceneView::factoryToggleButton(
    const std::shared_ptr<runtime::DisplayObject>& skinClip, ClickFunction onClick, ClickParams onClickParams) {
    return utils::ToggleButton::create(skinClip, {}, std::move(onClick), std::move(onClickParams));
}

std::shared_ptr<utils::ClipButton> SynaptaSceneView::getButtonById(const std::string& name) const {
    std::string names;
    for (const auto& entry : buttons) {
        // Text buttons fail this cast and are passed over, so on a debug screen that holds nothing
        // else the warning below lists no names.
        const auto button = std::dynamic_pointer_cast<utils::ClipButton>(entry);
        if (!button) continue;
        if (button->name() == name) return button;
        names += (names.empty() ? "" : ",") + button->name();
    }
    Debug::warning(*this, "getButtonById - no button with name:", name, "among buttons:", names);
    return nullptr;
}

std::shared_ptr<runtime::DisplayObject> SynaptaSceneView::findChildByName(const std::string& name,
                                                                          const ContainerPtr& container,
                                                                          bool recurse) const {
    if (!container) return nullptr;
    // A direct child is preferred to a nested one that comes earlier. If the container holds a
    // clip A with an inner "ok", followed by its own child "ok", the second is returned; A is
    // searched only when no direct child has the name.
    if (auto child = container->getChildByName(name)) return child;
    if (!recurse) return nullptr;
    for (const auto& child : container->children()) {
        const auto inner = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child);
        if (!inner) continue;
        if (auto found = findChildByName(name, inner, true)) return found;
    }
    return nullptr;
}

// ---- actions and navigation --------------------------------------------------

void SynaptaSceneView::executeAction(const std::string& action) { Debug::log("executeAction", action); }

void SynaptaSceneView::navigateTo(const runtime::XmlElement& node) {
    // The dispatch may destroy this view, which resets signals. The two local copies keep the
    // signals object and its notifier alive until dispatch returns.
    const auto held = signals;
    if (!held || !held->sceneNavigationSignal) return;
    const auto notifier = held->sceneNavigationSignal;
    notifier->dispatch(node);
}

runtime::XmlElement SynaptaSceneView::genNewNavNode(const std::string& signal, const std::string& id) const {
    return NavigationSignal::make(signal, id);
}

void SynaptaSceneView::onKeyDown(runtime::KeyboardEvent& event) {
    // Applies to every key, not only the two handled below, because it stands before the filter.
    event.preventDefault();
    if (event.keyCode() != runtime::KeyboardEvent::LEFT && event.keyCode() != runtime::KeyboardEvent::BACK) return;
    // Destroy clears the skin id, on which the whole back-key choice rests, so a destroyed view
    // must not go on to choose a target.
    if (isDestroyed()) return;
    if (sceneSkinID == "TitleMainSkin" || sceneSkinID == "SplashSceneSkin") {
        ApplicationKeyNotifier::exitApplication();
        return;
    }
    const auto node = backKeyTarget();
    if (node.isNull()) {
        Debug::warning(*this, "back key - no navigation element to go back with");
        return;
    }
    navigateTo(node);
}

// Later rules override earlier ones, and the configuration's "home" element is used only if they
// all leave the node null. "MGGameSkin" holds "MG" and gives a "start" element for
// "MG_start_scene"; "MGStartSceneSkin" skips the prefixes and falls through to "home".
runtime::XmlElement SynaptaSceneView::backKeyTarget() const {
    runtime::XmlElement node;
    if (!holdsText(sceneSkinID, "StartScene")) {
        // The loop does not stop at a hit, so the last matching prefix decides: an id holding both
        // "MG" and "TR" leads to "TR_start_scene".
        for (const char* prefix : GAME_PREFIXES) {
            if (holdsText(sceneSkinID, prefix)) node = genNewNavNode("start", std::string(prefix) + "_start_scene");
        }
    }
    if (sceneSkinID == "HubSceneSkin") node = navigationTable->getNavigationNode("back");
    if (sceneSkinID == "ParentsSceneSkin") node = navigationTable->getNavigationNode("close");
    if (node.isNull() && config && config->navigationTable) node = config->navigationTable->getNavigationNode("home");
    return node;
}

// ---- debug screen -------------------------------------------------------------

void SynaptaSceneView::initDebugMode() {
    const runtime::Rectangle area = config ? config->applicationRect() : runtime::Rectangle{0, 0, 720, 440};
    const auto background = std::make_shared<runtime::Shape>();
    background->graphics().beginFill(DEBUG_BACKGROUND_COLOUR, 1);
    background->graphics().drawRect(0, 0, area.width, area.height);
    background->graphics().endFill();
    // Added before the title and the buttons, since later children are drawn over earlier ones.
    addChild(background);

    const auto title = std::make_shared<runtime::TextField>();
    title->setAutoSize(runtime::TextAutoSize::Left);
    title->setText(viewTitle);
    title->setTextColor(DEBUG_TITLE_COLOUR);
    title->setX(DEBUG_SPACING);
    // Needs the text to be set already, because its height counts. In an area 440 high, a title 20
    // high goes to 440 - (20 + 5) = 415.
    title->setY(area.height - (title->textHeight() + DEBUG_SPACING));
    addChild(title);

    for (const auto& signal : navigationTable->getNavigationKeys()) addPlaceholderButton(signal);
    // Runs once all the buttons exist, as each position is worked out from the size and place of
    // the button before it.
    layoutPlaceholderButtons();
}

void SynaptaSceneView::addPlaceholderButton(const std::string& signal) {
    // The click function keeps its own copy of this element and so does not depend on the
    // navigation table, which destroy resets.
    const auto node = navigationTable->getNavigationNode(signal);
    // Straight to the notifier: an override of navigateTo is not involved.
    const auto button = std::make_shared<utils::TextButton>(
        signal, onView([node](SynaptaSceneView& view, const ClickParams&) {
            const auto held = view.signals;
            if (!held || !held->sceneNavigationSignal) return;
            const auto notifier = held->sceneNavigationSignal;
            notifier->dispatch(node);
        }));
    // Unlike a clip button, which wraps a child already in the skin, a text button has to be put
    // on the display itself.
    addChild(button);
    buttons.push_back(button);
    registerObject(button);
}

// Fills rows from left to right. In a width of 720, buttons 100 wide and 20 high get x = 5, 110,
// 215, 320, 425 and 530; the seventh would end at 635 + 100 = 735, so it starts a new row at x =
// 5, y = 5 + 20 + 5 = 30. A button wider than the area still gets a place, at the start of a row.
void SynaptaSceneView::layoutPlaceholderButtons() {
    const double areaWidth = config ? config->applicationRect().width : 720;
    const runtime::DisplayObject* previous = nullptr;
    for (const auto& button : buttons) {
        double x = DEBUG_SPACING;
        double y = DEBUG_SPACING;
        if (previous) {
            x = previous->x() + previous->width() + DEBUG_SPACING;
            y = previous->y();
            if (x + button->width() > areaWidth) {
                x = DEBUG_SPACING;
                y = previous->y() + previous->height() + DEBUG_SPACING;
            }
        }
        button->setX(utils::toInt32(x));
        button->setY(utils::toInt32(y));
        previous = button.get();
    }
}

// ---- lifecycle -------------------------------------------------------------------

void SynaptaSceneView::activate() {
    if (isDestroyed()) return;
    // Done before the base activation, so that a new audio controller is already registered with
    // the view when that runs.
    initAudioLogic();
    SpriteSceneView::activate();
}

void SynaptaSceneView::initAudioLogic() {
    if (viewNode.children("sound").empty()) {
        Debug::log("no audio xml for", viewTitle);
        return;
    }
    // One controller for the view's life, however often it is activated.
    if (audioLogic) return;
    audioLogic = factoryAudioLogic();
    // An override of factoryAudioLogic may return null, which leaves the view without audio; the
    // next activation then asks again.
    if (!audioLogic) return;
    audioLogic->initFromXML(viewNode);
    registerObject(audioLogic);
}

std::shared_ptr<SynaptaSceneView::AudioLogic> SynaptaSceneView::factoryAudioLogic() {
    return SceneAudioController::create(assets, _sceneSkin, viewTitle);
}

void SynaptaSceneView::disableUpdate() {
    if (isDestroyed()) return;
    if (subtitleManager) {
        // Clearing comes before the source is unregistered, so that no subtitle line is left
        // standing while the view is switched off.
        subtitleManager->clearSubtitle();
        subtitleManager->unregister(utils::SoundManager::audioSubtitleManager());
    }
    if (const auto controller = audioLogic) controller->pause();
    SpriteSceneView::disableUpdate();
}

void SynaptaSceneView::enableUpdate() {
    if (isDestroyed()) return;
    // Reverses the order of disableUpdate: the base is switched on first and the audio last,
    // whereas there the audio is paused before the base stops.
    SpriteSceneView::enableUpdate();
    const auto& source = utils::SoundManager::audioSubtitleManager();
    // The holds test keeps the shared source from being registered twice when updates are enabled
    // again without a disable in between.
    if (subtitleManager && source && !subtitleManager->holds(source)) subtitleManager->registerObject(source);
    if (const auto controller = audioLogic) controller->unpause();
}

void SynaptaSceneView::destroy() {
    if (isDestroyed()) return;
    // The keys go first, so that no key press reaches the view while its members are being
    // emptied.
    stopListeningToKeys();
    config.reset();
    assets.reset();
    signals.reset();
    navigationTable.reset();
    sceneSkinID.clear();
    viewTitle.clear();
    // Text buttons are no destroyables: no manager would destroy them.
    for (const auto& button : std::exchange(buttons, {})) {
        if (const auto text = std::dynamic_pointer_cast<utils::TextButton>(button)) text->destroy();
    }
    SpriteSceneView::destroy();
    // The controller and the subtitle manager outlast the base teardown and are let go only here;
    // the manager is still needed to unregister the shared subtitle source.
    audioLogic.reset();
    if (subtitleManager) subtitleManager->unregister(utils::SoundManager::audioSubtitleManager());
    subtitleManager.reset();
}

}  // namespace cranix
