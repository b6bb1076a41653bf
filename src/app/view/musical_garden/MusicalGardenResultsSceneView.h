#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/view/BixNunaBaseView.h"
#include "runtime/core/Scheduler.h"

namespace runtime {
class MovieClip;
class TextField;
}  // namespace runtime

namespace app {

// The results screen four games share. It shows the score in "result_text"
// inside "skipClip" and then as many result flowers on a ring around the
// origin of "flowersContainer" (radius: half the width of its first child,
// a placeholder that is then removed): the first 1000 ms after the view
// was built, then one every 250 ms, clockwise from the top, each pointing
// away from the centre, of one of the game's nine flower classes at random,
// each with a "result_pop" and blooming over its frames, one a update. The
// "skip" action (a skin button without navigation element, or the
// `skipResultsDisplay` attribute) hides "skipClip", shows "playAgainClip"
// and plays the "narrative" voice-over; the flowers carry on.
class MusicalGardenResultsSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.musical_garden.MusicalGardenResultsSceneView";
    static constexpr const char* SKIP = "skip";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* RESULT_POP = "result_pop";
    static constexpr const char* NARRATIVE = "narrative";
    static constexpr int FIRST_FLOWER_MS = 1000;
    static constexpr int NEXT_FLOWER_MS = 250;
    static constexpr int FLOWER_CLASSES = 9;

    // Throws the asset provider's error when the current game lacks any of
    // its nine flower classes.
    MusicalGardenResultsSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                                  std::shared_ptr<cranix::IAssetProvider> assets,
                                  std::shared_ptr<cranix::SceneSignals> signals,
                                  std::shared_ptr<utils::SubtitleManager> subtitleManager,
                                  std::string sceneSkinID = {}, std::string viewTitle = {});
    ~MusicalGardenResultsSceneView() override;

    static const utils::ClassDescription& typeDescription();

    void init() override;
    void activate() override;
    void update() override;
    // The base teardown, then the pending flower timer is cancelled.
    void destroy() override;

    bool skipResultsDisplay = false;

    const std::vector<std::shared_ptr<runtime::MovieClip>>& flowers() const { return flowerClips; }
    double ringRadius() const { return hyp; }
    bool flowerPending() const;

protected:
    void executeAction(const std::string& action) override;
    std::shared_ptr<AudioLogic> factoryAudioLogic() override;

    void placeFlower();

    std::shared_ptr<runtime::DisplayObjectContainer> skipClip;
    std::shared_ptr<runtime::DisplayObjectContainer> playAgainClip;
    std::shared_ptr<runtime::DisplayObjectContainer> flowersContainer;
    double hyp = 0;
    int numSegments = 0;
    int counter = 1;
    runtime::Scheduler::EntryId timeoutID{};
    std::vector<std::string> flowerClipClasses;
    std::vector<std::shared_ptr<runtime::MovieClip>> flowerClips;

private:
    void startFlowerTimer(int delayMs);
    void cancelFlowerTimer();
    void showAfterSkip();
    std::shared_ptr<runtime::DisplayObjectContainer> skinContainer(const std::string& name) const;
};

}  // namespace app
