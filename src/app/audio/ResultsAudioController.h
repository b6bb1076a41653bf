#pragma once

#include <memory>

#include "cranix/audio/SceneAudioController.h"

namespace app {

class BixNunaConfig;

// The audio controller of the shared results screen: its filter holds the
// player's score under "result" (taken once, when the controller is built),
// and its activation plays the "outro" collection as an interrupting
// voice-over through that filter.
class ResultsAudioController : public cranix::SceneAudioController {
public:
    static constexpr const char* RESULT = "result";

    ResultsAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer, std::string subChannelID,
                           std::shared_ptr<BixNunaConfig> config);

    void activate() override;
    void destroy() override;

    const FilterPtr& filter() const { return _voxFilter; }

protected:
    void init() override;

private:
    std::shared_ptr<BixNunaConfig> config;
};

}  // namespace app
