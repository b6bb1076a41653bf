/*
 * Assembles the two-character painting game from a skin, runs it, and hands the finished picture
 * on. init() builds pots, draw managers, canvas, tools, the two bungee managers and the touch
 * controller, in an order where each part finds the ones it needs; a skin with a missing child
 * gets only the base scene and the pause button. While the view is active, update() drives the
 * controller, the canvas and the sloth, and a separate timer decides when the done button appears.
 * The parts talk through signalsBundle, which the audio controller also listens to. Finishing
 * stores the picture in the player model and then navigates away.
 */
#include "app/view/bungee_vine/BungeeVineGameView.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/BixNunaGameModel.h"
#include "app/model/PlayerModel.h"
#include "app/view/bungee_vine/BungeeVineAudioController.h"
#include "app/view/bungee_vine/bungee_manager/BungeeManagerVerlet.h"
#include "app/view/bungee_vine/controllers/ControllerTouch.h"
#include "app/view/bungee_vine/drawing/BungeeDrawManager.h"
#include "app/view/bungee_vine/drawing/BungeePaintTool.h"
#include "app/view/bungee_vine/drawing/BungeePaletteZone.h"
#include "app/view/bungee_vine/interfaces/BungeeSignalsBundle.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/common/SkinContract.h"
#include "cranix/check/Quoted.h"
#include "cranix/check/ViewContract.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/synapta/Config.h"
#include "easelkit/create/canvas/EaselKitCanvas.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/xml/XmlElement.h"
#include "utils/injection/ClassTable.h"
#include "utils/ui/ClipButton.h"

namespace app {

namespace {

// Used twice: checkConfiguration reports gaps in these names as contract failures, and
// skinHoldsTheGame decides with them whether init() builds the game at all. A child that init()
// comes to rely on belongs here too.
const char* const REQUIRED_CHILDREN[] = {"paletteContainer", "slothClip",         "bungeeAnchor1",     "bungeeAnchor2",
                                         "charContainerBix", "charContainerNuna", "buttonDone",        "canvasContainer",
                                         "pointerContainer", "windowDoorOverlay"};

// Null means either that no child has the name or that it is of another type; callers can't tell
// the two apart.
template <class T>
std::shared_ptr<T> childAs(const runtime::DisplayObjectContainer& parent, const std::string& name) {
    return std::dynamic_pointer_cast<T>(parent.getChildByName(name));
}

// The labels that checkPainter visits on each friend; each one must show a complete brush.
const char* const POSES[] = {"idle", "dunk", "painting", "paintingRelease"};

// Each pose of a friend holds its brush: the dip with its tip and paint marker.
std::vector<std::shared_ptr<runtime::MovieClip>> checkPainter(SkinContract& check, const char* holder,
                                                              const char* name) {
    // Collects the brush tips found, so that checkPots can compare their labels with the pots'
    // colours. A missing part is reported and its pose skipped, while the other poses are still
    // checked.
    std::vector<std::shared_ptr<runtime::MovieClip>> tips;
    const auto container = check.requireSkinChild<runtime::DisplayObjectContainer>(holder);
    const auto painter =
        container ? check.requireChild<runtime::MovieClip>(*container, name, cranix::quoted(holder)) : nullptr;
    if (!painter) return tips;
    const std::string where = cranix::quoted(name);
    for (const char* pose : POSES) {
        if (!check.requireLabel(*painter, pose, where)) continue;
        // The painter must stand on the pose first, since the lookup of "paintDipClip" sees the
        // children of the current frame.
        painter->gotoAndStop(pose);
        const auto at = where + " at its label \"" + pose + "\"";
        const auto dip = check.requireChild<runtime::MovieClip>(*painter, "paintDipClip", at);
        if (!dip) continue;
        if (auto tip = check.requireChild<runtime::MovieClip>(*dip, "brushTipClip", "the \"paintDipClip\" of " + at))
            tips.push_back(tip);
        check.requireChild(*dip, "paintMarker", "the \"paintDipClip\" of " + at);
    }
    return tips;
}

// Every pot has its front, and every brush tip a label for its colour.
void checkPots(SkinContract& check, const std::vector<std::shared_ptr<runtime::MovieClip>>& tips) {
    const auto palette = check.requireSkinChild<runtime::DisplayObjectContainer>("paletteContainer");
    if (!palette) return;
    for (const auto& pot : palette->children()) {
        const auto& name = pot->name();
        if (name.find("palette_") == std::string::npos) continue;
        // The colour is the text between the first and second underscore, or all the rest without
        // a second one: "palette_0xff00aa_1" gives "0xff00aa", which asks for the child
        // "front_0xff00aa".
        auto colour = name.substr(name.find('_') + 1);
        colour = colour.substr(0, colour.find('_'));
        check.requireSkinChild<runtime::MovieClip>("front_" + colour);
        // The tip's label is the same colour without "0x" and in capitals, so "0xff00aa" needs the
        // label "FF00AA".
        std::string label = colour.starts_with("0x") ? colour.substr(2) : colour;
        for (auto& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const auto& tip : tips) {
            if (!tip->hasLabel(label)) {
                check.fail("no label \"" + label + "\" on a \"brushTipClip\" for the pot \"" + name + "\"");
                // One failure per pot is enough, however many tips lack the label.
                break;
            }
        }
    }
}

}  // namespace

void BungeeVineGameView::checkConfiguration(cranix::ViewContract& contract) {
    SkinContract check(contract);
    if (!check.skin()) return;
    for (const char* name : REQUIRED_CHILDREN) check.requireSkinChild(name);
    auto tips = checkPainter(check, "charContainerBix", "bix");
    const auto nunaTips = checkPainter(check, "charContainerNuna", "nuna");
    // Both friends' tips are joined before the pots are checked, because either friend may dip
    // into any pot.
    tips.insert(tips.end(), nunaTips.begin(), nunaTips.end());
    checkPots(check, tips);
    check.requireSounds({"music", "intro", "instructions", "timeout", BungeeVineAudioController::PAINTING.c_str(),
                         BungeeVineAudioController::PAINT_BUCKET.c_str(), BungeeVineAudioController::BOUNCE.c_str(),
                         BungeeVineAudioController::SWINGING.c_str(), BungeeVineAudioController::WARNING.c_str()});
}

BungeeVineGameView::BungeeVineGameView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                                       std::shared_ptr<cranix::IAssetProvider> assets,
                                       std::shared_ptr<cranix::SceneSignals> signals,
                                       std::shared_ptr<utils::SubtitleManager> subtitleManager,
                                       std::string sceneSkinID, std::string viewTitle)
    : GameSceneView(viewNode, std::move(config), std::move(assets), std::move(signals), std::move(subtitleManager),
                    std::move(sceneSkinID), std::move(viewTitle)),
      // Exists from the start: the base init already switches interaction off.
      gameTimer_(std::make_unique<runtime::Timer>(TIMER_DELAY_MS, TIMER_REPEATS)) {}

BungeeVineGameView::~BungeeVineGameView() = default;

const utils::ClassDescription& BungeeVineGameView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<BungeeVineGameView>("BungeeVineGameView").base<GameSceneView>();
    return table;
}

void BungeeVineGameView::init() {
    // Registered only when absent, so entering the game again keeps the model that is already
    // there.
    if (auto appConfig = bixNunaConfig(); appConfig && !appConfig->getGameModel(GAME_ID))
        appConfig->registerGameModel(GAME_ID, std::make_shared<BixNunaGameModel>());
    // Made before the base init because the audio controller copies this pointer when it is
    // constructed; one built earlier would hold null and never subscribe.
    signalsBundle = std::make_shared<BungeeSignalsBundle>();
    GameSceneView::init();
    if (skinHoldsTheGame()) {
        stopSkinChildren();
        makePots();
        sloth_ = childAs<runtime::MovieClip>(*_sceneSkin, "slothClip");
        // The last frame is the sloth's resting place: update() steps it only while it is short of
        // that frame, so it stays still until the timer sends it back to frame 1.
        if (sloth_) sloth_->gotoAndStop(sloth_->totalFrames());
        // Each character gets a draw manager of its own, though both work on the same pointer and
        // canvas containers.
        bixDraw_ = registerObject(factoryDrawManager(pointerContainer(), canvasContainer()));
        nunaDraw_ = registerObject(factoryDrawManager(pointerContainer(), canvasContainer()));
        auto canvas = std::make_shared<easelkit::EaselKitCanvas>(CANVAS_SCALE);
        canvas->init(config->applicationRect());
        setCanvas(canvas);
        auto bixTool = makeTool("bungeeBrushBix");
        auto nunaTool = makeTool("bungeeBrushNuna");
        // The managers take the pots, the canvas and the notifier bundle as they stand at this
        // point, so all three must be in place before these calls. The controller in turn needs
        // both managers.
        bixManager_ = factoryBungeeManager("bungeeAnchor1", "charContainerBix", "bix", bixDraw_, bixTool, BIX_Y_LIMIT);
        nunaManager_ =
            factoryBungeeManager("bungeeAnchor2", "charContainerNuna", "nuna", nunaDraw_, nunaTool, NUNA_Y_LIMIT);
        controller_ = factoryControlManager();
        // The view owns the button and the timer, so strong pointers in their callbacks would form
        // a cycle and keep the view alive.
        auto weak = std::weak_ptr<BungeeVineGameView>(std::static_pointer_cast<BungeeVineGameView>(shared_from_this()));
        doneButton_ = utils::ClipButton::create(_sceneSkin->getChildByName("buttonDone"), [weak](const auto&) {
            if (auto view = weak.lock()) view->handleCompleteClick();
        });
        // Hidden until handleTimerTick shows it, so the scene can't be completed in the first
        // moments.
        doneButton_->setVisible(false);
        gameTimer_->tick.add([weak] {
            if (auto view = weak.lock()) view->handleTimerTick();
        });
    }
    addPauseButton();
}

// Goes through the whole list instead of stopping at the first gap, so one run traces every
// missing child. Only names are tested here, not types.
bool BungeeVineGameView::skinHoldsTheGame() const {
    if (!_sceneSkin) return false;
    bool whole = true;
    for (const char* name : REQUIRED_CHILDREN) {
        if (_sceneSkin->getChildByName(name)) continue;
        runtime::Trace::write("BungeeVineGameView: " + sceneSkinID + ": no child \"" + name + "\"");
        whole = false;
    }
    return whole;
}

// Halts the skin's direct clips on their first frame; clips nested deeper are not touched. The
// sloth is moved to its last frame afterwards, so this has to run before that.
void BungeeVineGameView::stopSkinChildren() {
    for (int i = _sceneSkin->numChildren() - 1; i >= 0; --i) {
        if (auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(_sceneSkin->getChildAt(i))) clip->gotoAndStop(1);
    }
}

// A pot without its front clip is left out, with a trace.
void BungeeVineGameView::makePots() {
    auto palette = childAs<runtime::DisplayObjectContainer>(*_sceneSkin, "paletteContainer");
    if (!palette) return;
    for (const auto& child : palette->children()) {
        auto pot = std::dynamic_pointer_cast<runtime::MovieClip>(child);
        if (!pot || pot->name().find("palette_") == std::string::npos) continue;
        // Reads the colour by the same rule as checkPots: "palette_0xff00aa_1" pairs with
        // "front_0xff00aa". A change to the naming has to be made in both places.
        auto colourText = pot->name().substr(pot->name().find('_') + 1);
        colourText = colourText.substr(0, colourText.find('_'));
        auto front = childAs<runtime::MovieClip>(*_sceneSkin, "front_" + colourText);
        if (!front) {
            runtime::Trace::write("BungeeVineGameView: " + sceneSkinID + ": no child \"front_" + colourText + "\"");
            continue;
        }
        pots_.push_back(std::make_shared<BungeePaletteZone>(pot, front));
    }
}

std::shared_ptr<BungeePaintTool> BungeeVineGameView::makeTool(const char* id) {
    auto tool = std::make_shared<BungeePaintTool>();
    // The id goes into the XML text unescaped, so it must be a plain name without quotes or
    // markup; "bungeeBrushBix" becomes <tool id="bungeeBrushBix"/>.
    tool->init(nullptr, runtime::XmlElement::parse(std::string("<tool id=\"") + id + "\"/>"));
    return tool;
}

std::shared_ptr<runtime::DisplayObjectContainer> BungeeVineGameView::canvasContainer() const {
    return _sceneSkin ? childAs<runtime::DisplayObjectContainer>(*_sceneSkin, "canvasContainer") : nullptr;
}

std::shared_ptr<runtime::DisplayObjectContainer> BungeeVineGameView::pointerContainer() const {
    return _sceneSkin ? childAs<runtime::DisplayObjectContainer>(*_sceneSkin, "pointerContainer") : nullptr;
}

// Keeps the canvas for updates and saving even when there is no container to show it in.
void BungeeVineGameView::setCanvas(const std::shared_ptr<easelkit::EaselKitCanvas>& canvas) {
    canvas_ = canvas;
    if (auto container = canvasContainer()) container->addChild(canvas->view());
}

std::shared_ptr<BungeeDrawManager> BungeeVineGameView::factoryDrawManager(
    const std::shared_ptr<runtime::DisplayObjectContainer>& pointerContainer,
    const std::shared_ptr<runtime::InteractiveObject>& drawEventTarget) {
    return std::make_shared<BungeeDrawManager>(config->applicationStage(), pointerContainer, drawEventTarget);
}

std::shared_ptr<BungeeManagerVerlet> BungeeVineGameView::factoryBungeeManager(
    const char* anchor, const char* holder, const char* character, const std::shared_ptr<BungeeDrawManager>& drawManager,
    const std::shared_ptr<BungeePaintTool>& tool, double yLimit) {
    auto container = childAs<runtime::DisplayObjectContainer>(*_sceneSkin, holder);
    BungeeManagerVerlet::Parts parts;
    parts.sceneSkin = _sceneSkin;
    parts.anchor = _sceneSkin->getChildByName(anchor);
    // The character is looked up inside its holder, not on the skin; it is null when the holder is
    // no container or the child is no movie clip.
    parts.character = container ? childAs<runtime::MovieClip>(*container, character) : nullptr;
    parts.characterContainer = container;
    parts.drawManager = drawManager;
    parts.tool = tool;
    parts.canvas = canvas_;
    parts.signals = signalsBundle;
    parts.pots = pots_;
    parts.yLimit = yLimit;
    return std::make_shared<BungeeManagerVerlet>(std::move(parts));
}

std::shared_ptr<BungeeBaseController> BungeeVineGameView::factoryControlManager() {
    return ControllerTouch::create(_sceneSkin, config->applicationStage(), bixManager_, nunaManager_);
}

std::shared_ptr<cranix::SceneAudioController> BungeeVineGameView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<BungeeVineAudioController>(assets, _sceneSkin, viewTitle, *this,
                                                                           bixNunaConfig());
}

void BungeeVineGameView::activate() {
    GameSceneView::activate();
    // The base activation can end the view, and a destroyed view must not set its timer going
    // again.
    if (!isDestroyed()) gameTimer_->start();
}

void BungeeVineGameView::update() {
    if (!_isUpdateEnabled || isDestroyed()) return;
    GameSceneView::update();
    // Asked again because the base update may destroy the view, after which the controller and the
    // canvas are already torn down.
    if (isDestroyed()) return;
    if (controller_) controller_->update();
    if (canvas_) canvas_->update();
    // One frame per update up to the last, where it rests until the next tick past the threshold
    // sends it back.
    if (sloth_ && sloth_->currentFrame() < sloth_->totalFrames()) sloth_->nextFrame();
}

void BungeeVineGameView::enableInteraction() {
    GameSceneView::enableInteraction();
    if (!isDestroyed()) gameTimer_->start();
}

void BungeeVineGameView::disableInteraction() {
    // The timer stops with interaction, so ticks towards the done button don't come while the
    // player can't paint. This already runs during the base init, before the game's parts exist,
    // so it may rely on nothing but the timer.
    gameTimer_->stop();
    GameSceneView::disableInteraction();
}

// Nothing happens before tick TICKS_TO_DONE. On exactly that tick the sloth starts, the done
// button appears and the warning is sent out. Each later tick only starts the sloth's animation
// again, so the warning is heard once for that count.
void BungeeVineGameView::handleTimerTick() {
    int ticks = gameTimer_->currentCount();
    if (ticks < TICKS_TO_DONE) return;
    if (sloth_) sloth_->gotoAndStop(1);
    if (ticks > TICKS_TO_DONE) return;
    if (doneButton_) doneButton_->setVisible(true);
    if (signalsBundle) signalsBundle->slothWarning.dispatch();
}

void BungeeVineGameView::handleCompleteClick() {
    if (isDestroyed() || !canvas_) return;
    if (auto appConfig = bixNunaConfig(); appConfig && appConfig->playerModel()) {
        // Picture and scale are stored together and before navigating, because the results view
        // reads both in its init and divides by the scale. Without a player model the scene still
        // moves on, and the results then have no new painting to show.
        appConfig->playerModel()->setData(canvas_->getImageData());
        appConfig->playerModel()->setCanvasScale(canvas_->resolutionScale());
    }
    navigateOwn(COMPLETE);
}

void BungeeVineGameView::onInteractivity(const std::string& signal) { onInteractivitySignal(signal); }

// Signals other than pause and home are ignored.
void BungeeVineGameView::onInteractivitySignal(const std::string& signal) {
    if (signal == PAUSE) {
        dispatchPause();
    } else if (signal == HOME) {
        dispatchHome();
    }
}

void BungeeVineGameView::dispatchPause() { navigateOwn(PAUSE); }

void BungeeVineGameView::dispatchHome() { navigateOwn(HOME); }

// Looks the signal up in the view's own navigation table; a view without a table, or a table
// without that entry, stays where it is.
void BungeeVineGameView::navigateOwn(const char* signal) {
    if (isDestroyed() || !navigationTable) return;
    const auto node = navigationTable->getNavigationNode(signal);
    if (!node.isNull()) navigateTo(node);
}

// The timer goes first, so no tick can reach parts that are being taken down, and the base
// teardown comes last, after the parts built on its skin. The check at the top makes a repeated
// call harmless.
void BungeeVineGameView::destroy() {
    if (isDestroyed()) return;
    gameTimer_->stop();
    gameTimer_->tick.removeAll();
    // The member is null before the handlers are removed, so code that tests signalsBundle sends
    // nothing more. Emptying the bundle matters as well as dropping it, since the audio controller
    // holds its own pointer to it.
    if (auto bundle = std::exchange(signalsBundle, nullptr)) bundle->removeAll();
    if (bixManager_) bixManager_->destroy();
    if (nunaManager_) nunaManager_->destroy();
    if (controller_) controller_->destroy();
    if (doneButton_) doneButton_->destroy();
    if (canvas_) canvas_->destroy();
    pots_.clear();
    GameSceneView::destroy();
}

}  // namespace app
