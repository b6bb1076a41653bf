#pragma once

#include <memory>
#include <vector>

#include "app/view/GameSceneView.h"

namespace runtime {
class MovieClip;
class Timer;
}  // namespace runtime

namespace easelkit {
class EaselKitCanvas;
}

namespace cranix {
class ViewContract;
}

namespace app {

class BungeeBaseController;
class BungeeDrawManager;
class BungeeManagerVerlet;
class BungeePaintTool;
class BungeePaletteZone;
struct BungeeSignalsBundle;

// The bungee vine: Bix and Nuna hang on vines above a canvas over the whole
// screen. A touch drags a character into a paint pot; let go, it swings and
// paints. After four ticks of the 15 s game timer (a minute of unpaused
// play) the done button shows and the sloth warns; done hands the painting
// and its scale to the results screen.
//
// A skin without the children the game needs is traced and shows without
// a game (nothing to drag, no done button).
class BungeeVineGameView : public GameSceneView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.bungee_vine.BungeeVineGameView";
    static constexpr const char* GAME_ID = "GAME_BUNGEE_VINE";
    static constexpr const char* COMPLETE = "complete";
    static constexpr int64_t TIMER_DELAY_MS = 15000;
    static constexpr int TIMER_REPEATS = 2147483647;
    static constexpr int TICKS_TO_DONE = 4;
    static constexpr double CANVAS_SCALE = 0.5;
    static constexpr double BIX_Y_LIMIT = 320;
    static constexpr double NUNA_Y_LIMIT = 300;

    BungeeVineGameView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                       std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<cranix::SceneSignals> signals,
                       std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID = {},
                       std::string viewTitle = {});
    ~BungeeVineGameView() override;

    static const utils::ClassDescription& typeDescription();
    // The skin's parts, both friends' poses with their brush, a front and a
    // brush-tip label per pot, and the sound collections the game plays.
    static void checkConfiguration(cranix::ViewContract& contract);

    void init() override;
    void activate() override;
    void update() override;
    void enableInteraction() override;
    void disableInteraction() override;
    void destroy() override;

    // Made in init; null before and after destroy.
    std::shared_ptr<BungeeSignalsBundle> signalsBundle;

    std::shared_ptr<runtime::DisplayObjectContainer> canvasContainer() const;
    std::shared_ptr<runtime::DisplayObjectContainer> pointerContainer() const;
    const std::shared_ptr<easelkit::EaselKitCanvas>& canvas() const { return canvas_; }
    const std::vector<std::shared_ptr<BungeePaletteZone>>& paletteZones() const { return pots_; }
    const std::shared_ptr<BungeeManagerVerlet>& bixManager() const { return bixManager_; }
    const std::shared_ptr<BungeeManagerVerlet>& nunaManager() const { return nunaManager_; }
    const std::shared_ptr<BungeeBaseController>& controlManager() const { return controller_; }
    const std::shared_ptr<utils::ClipButton>& doneButton() const { return doneButton_; }
    const std::shared_ptr<runtime::MovieClip>& slothClip() const { return sloth_; }
    const runtime::Timer& gameTimer() const { return *gameTimer_; }

protected:
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;
    void onInteractivity(const std::string& signal) override;

    void setCanvas(const std::shared_ptr<easelkit::EaselKitCanvas>& canvas);
    std::shared_ptr<BungeeDrawManager> factoryDrawManager(
        const std::shared_ptr<runtime::DisplayObjectContainer>& pointerContainer,
        const std::shared_ptr<runtime::InteractiveObject>& drawEventTarget);
    std::shared_ptr<BungeeManagerVerlet> factoryBungeeManager(const char* anchor, const char* holder,
                                                              const char* character,
                                                              const std::shared_ptr<BungeeDrawManager>& drawManager,
                                                              const std::shared_ptr<BungeePaintTool>& tool,
                                                              double yLimit);
    std::shared_ptr<BungeeBaseController> factoryControlManager();
    void handleCompleteClick();
    void handleTimerTick();
    void onInteractivitySignal(const std::string& signal);
    void dispatchPause();
    void dispatchHome();

private:
    bool skinHoldsTheGame() const;
    void stopSkinChildren();
    void makePots();
    std::shared_ptr<BungeePaintTool> makeTool(const char* id);
    void navigateOwn(const char* signal);

    std::unique_ptr<runtime::Timer> gameTimer_;
    std::shared_ptr<easelkit::EaselKitCanvas> canvas_;
    std::vector<std::shared_ptr<BungeePaletteZone>> pots_;
    std::shared_ptr<BungeeDrawManager> bixDraw_;
    std::shared_ptr<BungeeDrawManager> nunaDraw_;
    std::shared_ptr<BungeeManagerVerlet> bixManager_;
    std::shared_ptr<BungeeManagerVerlet> nunaManager_;
    std::shared_ptr<BungeeBaseController> controller_;
    std::shared_ptr<utils::ClipButton> doneButton_;
    std::shared_ptr<runtime::MovieClip> sloth_;
};

}  // namespace app
