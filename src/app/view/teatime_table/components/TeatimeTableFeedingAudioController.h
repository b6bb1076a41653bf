#pragma once

#include <memory>
#include <string>

#include "cranix/audio/SceneAudioController.h"

namespace cranix {
class TimeoutManager;
}

namespace app {

class FeedingGameManager;

// The feeding scene's sound: music, the intro when nobody comes to eat, the
// eating and finishing effects, the reaction voice-over chosen by "character"
// and "reaction", the plate and the friends' timeline cues.
class TeatimeTableFeedingAudioController : public cranix::SceneAudioController {
public:
    static constexpr double IDLE_DELAY_MS = 20000;

    TeatimeTableFeedingAudioController(Key key, AssetsPtr assets, ContainerPtr viewContainer,
                                       std::string subChannelID, std::shared_ptr<FeedingGameManager> manager);

    void activate() override;
    void destroy() override;
    // The idle prompt's timer, which the view holds still during an eating visit.
    const std::shared_ptr<cranix::TimeoutManager>& getTimeoutManager() const { return timeoutManager; }

    const std::string& activeCharacter() const { return activeCharacter_; }
    const std::string& reaction() const { return reaction_; }

protected:
    void init() override;
    FilterPtr updateVoxFilter() override;

private:
    void handleEatingStarted(std::string character);
    void handleEatingEnded(std::string character);
    void handleReacting(std::string character, std::string reaction);
    void handleNoise(std::string soundID);
    void handlePlate();

    std::shared_ptr<FeedingGameManager> manager_;
    std::string activeCharacter_;
    std::string reaction_;
};

}  // namespace app
