/*
 * Returns the framework's process-wide state to its starting values in three steps: managers,
 * registries, then class defaults. Any new static state has to be added to one of these helpers,
 * or it carries over into the next test.
 */
#include "cranix/synapta/FrameworkState.h"

#include "cranix/scene/TransitionSound.h"
#include "cranix/synapta/ApplicationKeyNotifier.h"
#include "cranix/synapta/Config.h"
#include "cranix/synapta/SynaptaScene.h"
#include "cranix/synapta/SynaptaSceneFactory.h"
#include "cranix/synapta/SynaptaTransitionFactory.h"
#include "utils/accessibility/AccessibilityManager.h"
#include "utils/input/KeyboardUtils.h"
#include "utils/log/Debug.h"
#include "utils/sound/SoundClassLookup.h"
#include "utils/sound/SoundManager.h"
#include "utils/subtitle/SkinnedSubtitleView.h"
#include "utils/ui/ClipButton.h"
#include "utils/ui/DisplayObjectHighlighter.h"

namespace cranix {

namespace {

void resetRegistries() {
    SynaptaSceneFactory::reset();
    SynaptaTransitionFactory::reset();
    SynaptaScene::resetAssetProviderMaker();
    TransitionSound::reset();
    utils::SoundClassLookup::reset();
    utils::SkinnedSubtitleView::setTextWriter({});
    // An existing Link stays subscribed to its loop, but exitApplication() only warns until a new
    // Link is made.
    ApplicationKeyNotifier::reset();
    // From here on, configData() of a Config that is still held returns a null element.
    Config::CONFIG_XML = {};
}

void resetManagers() {
    utils::SoundManager::reset();
    utils::AccessibilityManager::reset();
    utils::DisplayObjectHighlighter::reset();
    utils::KeyboardUtils::decomission();
    utils::Debug::reset();
}

// The class-wide defaults that the application changes.
void resetClassDefaults() {
    // These values must equal the ones the classes start with; otherwise a reset process would
    // differ from a fresh one.
    utils::ClipButton::defaultEnabledLabel = "_up";
    utils::ClipButton::overLabel = "_over";
    utils::ClipButton::disabledLabel = "disabled";
    utils::DisplayObjectHighlighter::defaultHighlightFilters = utils::DisplayObjectHighlighter::defaultGlow();
    utils::KeyboardUtils::flushFocusOnCursorKeys = false;
}

}  // namespace

void FrameworkState::reset() {
    resetManagers();
    resetRegistries();
    resetClassDefaults();
}

}  // namespace cranix
