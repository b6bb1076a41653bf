/*
 * Shows the painting that the game view left in the player model and starts the sounds of the
 * results scene. init() runs the base init, then takes the bitmap and its scale from the model and
 * adds the bitmap to the skin. The painting must be stored before init() runs, since nothing here
 * looks for it later. activate() only deals with audio and works the same with or without a
 * painting.
 */
#include "app/view/bungee_vine/BungeeResultsSceneView.h"

#include "app/model/BixNunaConfig.h"
#include "app/model/PlayerModel.h"
#include "app/view/common/SkinContract.h"
#include "cranix/audio/AudioPlaybackManager.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/BitmapData.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "utils/injection/ClassTable.h"

namespace app {

namespace {

std::shared_ptr<runtime::BitmapData> storedPainting(const PlayerModel& model) {
    // The pointer form of any_cast gives null, not an exception, when the model holds nothing or
    // another type.
    const auto* data = std::any_cast<std::shared_ptr<runtime::BitmapData>>(&model.data());
    return data ? *data : nullptr;
}

}  // namespace

const utils::ClassDescription& BungeeResultsSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<BungeeResultsSceneView>("BungeeResultsSceneView").base<BixNunaBaseView>();
    return table;
}

void BungeeResultsSceneView::checkConfiguration(cranix::ViewContract& contract) {
    SkinContract check(contract);
    if (check.skin()) check.requireSkinChild<runtime::DisplayObjectContainer>("canvasContainer");
}

void BungeeResultsSceneView::init() {
    BixNunaBaseView::init();
    auto appConfig = bixNunaConfig();
    auto model = appConfig ? appConfig->playerModel() : nullptr;
    auto data = model ? storedPainting(*model) : nullptr;
    double scale = model ? model->canvasScale() : 0;
    auto container = _sceneSkin ? std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(
                                      _sceneSkin->getChildByName("canvasContainer"))
                                : nullptr;
    // The negated comparison also turns away NaN, and a scale of 0 must not reach the division
    // below.
    if (!data || !(scale > 0) || !container) {
        runtime::Trace::write(std::string("BungeeResultsSceneView: ") +
                              (!data ? "no painting stored" : !(scale > 0) ? "canvas scale not above 0"
                                                                           : "no child \"canvasContainer\""));
        return;
    }
    painting_ = std::make_shared<runtime::Bitmap>(data, true);
    // With a canvas scale of 2, a bitmap 800 pixels wide is drawn at 0.5 and so covers 400 units.
    painting_->setScaleX(1 / scale);
    painting_->setScaleY(1 / scale);
    container->addChild(painting_);
}

void BungeeResultsSceneView::activate() {
    BixNunaBaseView::activate();
    // Checked after the base call, so a view destroyed during it plays nothing.
    if (isDestroyed() || !audioLogic) return;
    audioLogic->voxManager()->playMusic(cranix::AudioPlaybackManager::MUSIC);
    audioLogic->voxManager()->playVox(NARRATIVE, true);
}

}  // namespace app
