#pragma once

#include <memory>

#include "cranix/audio/SceneAudioController.h"
#include "runtime/geom/Geometry.h"

namespace app {

class BixNunaConfig;
class BungeePaletteZone;
class BungeeVineGameView;
struct BungeeSignalsBundle;

// The bungee vine's sound: the intro, then the instructions for one or two
// players, the music and the idle prompt, and effects and voice-over for
// the game's notifiers (dips, releases, strokes, fast swings, the sloth's
// warning). The filter keys are "singlePlayer", "releaseCount" (releases
// that carried paint, both characters together), "char" and "up".
class BungeeVineAudioController : public cranix::SceneAudioController {
public:
    static inline const std::string PAINTING = "painting";
    static inline const std::string PAINT_BUCKET = "sfx_paintbucket";
    static inline const std::string BOUNCE = "bounce";
    static inline const std::string SWINGING = "swinging";
    static inline const std::string WARNING = "warning";

    // The view's notifier bundle must exist (the view builds it in its init).
    BungeeVineAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
                              const BungeeVineGameView& view, std::shared_ptr<BixNunaConfig> config);

    void activate() override;
    // The base's first (idle timer, fades), then the notifiers are let go.
    void deactivate() override;

    int drawCounter() const { return drawCounter_; }
    const FilterPtr& filter() const { return _voxFilter; }

protected:
    FilterPtr updateVoxFilter() override;
    void onTimeout(runtime::Event& event) override;
    void onIntroComplete();
    void handleRelease(const std::shared_ptr<BungeePaletteZone>& pot);
    void handlePaintDipSignal(uint32_t colour, runtime::Point at);
    void handleDirectionSwitch(bool up, const std::string& name);
    void handlePaintMarkerSignal();
    void handleSlothWarningSignal();

private:
    void listen();
    void stopListening();

    std::shared_ptr<BixNunaConfig> config_;
    std::shared_ptr<BungeeSignalsBundle> signals_;
    int drawCounter_ = 0;
    bool listening_ = false;
};

}  // namespace app
