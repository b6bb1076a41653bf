/*
 * Shows the player's score as a ring of flowers that appear one after another. The constructor
 * prepares the class names, init reads the score and starts a timer, and placeFlower sets one
 * flower and starts the timer again until the ring is full. One timer is pending at a time, its id
 * kept in timeoutID with 0 for none. Meanwhile update plays the flowers already placed, and the
 * skip action swaps the skip clip for the play-again clip.
 */
#include "app/view/musical_garden/MusicalGardenResultsSceneView.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/audio/ResultsAudioController.h"
#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "cranix/assets/IAssetProvider.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "runtime/core/Context.h"
#include "runtime/core/Random.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "utils/injection/ClassTable.h"

namespace app {

namespace {

// A config of another type, or none, leaves the class names without a prefix.
std::string prefixOf(const std::shared_ptr<cranix::Config>& config) {
    const auto bix = std::dynamic_pointer_cast<BixNunaConfig>(config);
    return bix ? bix->uniqueGamePrefix : std::string();
}

}  // namespace

MusicalGardenResultsSceneView::MusicalGardenResultsSceneView(
    const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
    std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<cranix::SceneSignals> signals,
    std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID, std::string viewTitle)
    : BixNunaBaseView(viewNode, config, std::move(assets), std::move(signals), std::move(subtitleManager),
                      std::move(sceneSkinID), std::move(viewTitle)) {
    // config is copied to the base, not moved, because it is still read here. The parameter assets
    // has been moved from, hence this->assets below.
    const std::string prefix = prefixOf(config);
    for (int i = 1; i <= FLOWER_CLASSES; ++i) {
        flowerClipClasses.push_back(prefix + "ResultsFlower" + std::to_string(i));
        // Fails here, with the provider's message, for a class the library lacks.
        if (this->assets) this->assets->getClass(flowerClipClasses.back());
    }
}

// Covers a view that goes away without destroy; after destroy the id is already 0 and this does
// nothing.
MusicalGardenResultsSceneView::~MusicalGardenResultsSceneView() { cancelFlowerTimer(); }

const utils::ClassDescription& MusicalGardenResultsSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<MusicalGardenResultsSceneView>("MusicalGardenResultsSceneView")
            .base<BixNunaBaseView>()
            .field("skipResultsDisplay", &MusicalGardenResultsSceneView::skipResultsDisplay);
    return table;
}

// Gives null both for a missing child and for one that is not a container, so each use tests its
// pointer.
std::shared_ptr<runtime::DisplayObjectContainer> MusicalGardenResultsSceneView::skinContainer(
    const std::string& name) const {
    if (!_sceneSkin) return nullptr;
    return std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(findChildByName(name, _sceneSkin));
}

// ---- building ---------------------------------------------------------------------

void MusicalGardenResultsSceneView::init() {
    BixNunaBaseView::init();
    const auto bix = bixNunaConfig();
    // The cast drops a fraction. Without a config or player model the score counts as 0.
    numSegments = bix && bix->playerModel() ? static_cast<int>(bix->playerModel()->score()) : 0;
    skipClip = skinContainer("skipClip");
    playAgainClip = skinContainer("playAgainClip");
    flowersContainer = skinContainer("flowersContainer");
    if (playAgainClip) playAgainClip->setVisible(false);
    if (skipClip) {
        if (const auto text = std::dynamic_pointer_cast<runtime::TextField>(findChildByName("result_text", skipClip))) {
            text->setText(std::to_string(numSegments));
        }
    }
    if (flowersContainer) {
        // Half the width is the ring's radius. It is measured before the first child is removed,
        // since the removal can change the width.
        hyp = flowersContainer->width() / 2;
        if (flowersContainer->numChildren() > 0) flowersContainer->removeChildAt(0);
    }
    // A score of 0 starts no timer, which also keeps placeFlower from dividing by zero.
    if (numSegments > 0) startFlowerTimer(FIRST_FLOWER_MS);
    // Here only the clips are swapped; activate later runs the full skip action, and repeating the
    // swap changes nothing.
    if (skipResultsDisplay) showAfterSkip();
}

std::shared_ptr<cranix::SynaptaSceneView::AudioLogic> MusicalGardenResultsSceneView::factoryAudioLogic() {
    return cranix::SceneAudioController::create<ResultsAudioController>(assets, _sceneSkin, viewTitle,
                                                                        bixNunaConfig());
}

void MusicalGardenResultsSceneView::activate() {
    if (isDestroyed()) return;
    BixNunaBaseView::activate();
    // Checked again because the base activation may end with the view destroyed.
    if (isDestroyed()) return;
    if (audioLogic) audioLogic->voxManager()->playMusic(MUSIC);
    if (skipResultsDisplay) executeAction(SKIP);
}

// ---- the ring of flowers ------------------------------------------------------------

void MusicalGardenResultsSceneView::startFlowerTimer(int delayMs) {
    const std::weak_ptr<MusicalGardenResultsSceneView> weak =
        std::static_pointer_cast<MusicalGardenResultsSceneView>(weak_from_this().lock());
    timeoutID = runtime::Context::current().scheduler().callLater(delayMs, [weak] {
        if (const auto view = weak.lock()) view->placeFlower();
    });
}

void MusicalGardenResultsSceneView::cancelFlowerTimer() {
    // The id is set to 0 as it is handed over, so a second call has nothing to cancel.
    if (timeoutID) runtime::Context::current().scheduler().cancel(std::exchange(timeoutID, 0));
}

bool MusicalGardenResultsSceneView::flowerPending() const {
    return timeoutID && runtime::Context::current().scheduler().pending(timeoutID);
}

void MusicalGardenResultsSceneView::placeFlower() {
    // This timer has just fired, so its id is cleared first; startFlowerTimer stores a new one if
    // more flowers follow.
    timeoutID = 0;
    if (isDestroyed() || !flowersContainer) return;
    const double step = 360.0 / numSegments;
    // Places the flower for counter 1 at the top and goes on clockwise, y pointing down. With 4
    // segments the step is 90: counter 1 gives 90 - 180 = -90, the top, 2 gives 0, the right, 3
    // gives 90, the bottom, and 4 gives 180, the left.
    const double angle = step * counter - (90 + step);
    const double radians = angle * std::numbers::pi / 180;
    const double x = std::cos(radians) * hyp;
    const double y = std::sin(radians) * hyp;
    // Truncating picks an index from 0 to FLOWER_CLASSES - 1 as long as next() stays below 1; at()
    // would throw for anything beyond.
    const auto index = static_cast<size_t>(runtime::Context::current().random().next() * FLOWER_CLASSES);
    auto flower = std::dynamic_pointer_cast<runtime::MovieClip>(assets->getClass(flowerClipClasses.at(index)));
    if (flower) {
        // Held on its first frame; update moves it on from there.
        flower->gotoAndStop(1);
        flower->setX(x);
        flower->setY(y);
        // Turns the flower's top outwards: the one at the top has the angle -90 and stays upright
        // at 0, the one on the right is turned by 90.
        flower->setRotation(std::atan2(y, x) * 180 / std::numbers::pi + 90);
        flowersContainer->addChild(flower);
        flowerClips.push_back(flower);
    }
    // The flower for counter equal to numSegments is the last, and no timer follows it. The step
    // is taken even if the class gave no MovieClip, so such a flower leaves a gap without ending
    // the ring.
    if (counter < numSegments) {
        ++counter;
        startFlowerTimer(NEXT_FLOWER_MS);
    }
    if (audioLogic) audioLogic->voxManager()->playSFX(RESULT_POP);
}

void MusicalGardenResultsSceneView::update() {
    if (isDestroyed() || !updateEnabled()) return;
    BixNunaBaseView::update();
    // The base update may destroy the view or switch updates off, so both are asked again before
    // the flowers move.
    if (isDestroyed() || !updateEnabled()) return;
    for (const auto& flower : flowerClips) {
        // One frame per update, ending on the last: a clip of 5 frames stops at 5 and does not
        // loop.
        if (flower->currentFrame() < flower->totalFrames()) flower->gotoAndStop(flower->currentFrame() + 1);
    }
}

// ---- skip and leaving -----------------------------------------------------------------

void MusicalGardenResultsSceneView::executeAction(const std::string& action) {
    if (action == SKIP && !isDestroyed()) {
        // The flower timer is not touched here, so the ring goes on filling after a skip.
        showAfterSkip();
        if (audioLogic) audioLogic->voxManager()->playVox(NARRATIVE, true);
    }
    // The skip action also reaches the base after being handled here, like any other.
    BixNunaBaseView::executeAction(action);
}

void MusicalGardenResultsSceneView::showAfterSkip() {
    if (skipClip) skipClip->setVisible(false);
    if (playAgainClip) playAgainClip->setVisible(true);
}

void MusicalGardenResultsSceneView::destroy() {
    // A second call must not run the base teardown again.
    if (isDestroyed()) return;
    BixNunaBaseView::destroy();
    cancelFlowerTimer();
    flowerClips.clear();
    skipClip.reset();
    playAgainClip.reset();
    flowersContainer.reset();
}

}  // namespace app
