#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cranix/manager/AbstractManager.h"
#include "runtime/core/Timer.h"
#include "utils/subtitle/AudioSubtitleCue.h"
#include "utils/subtitle/ISubtitleView.h"
#include "utils/subtitle/SubtitleDispatcher.h"

namespace utils {

// A scene's subtitle display: hears the subtitle events of the sources
// registered with it, shows the current cue's text on its views and clears
// it when no cue has come for the cue's flush delay.
class SubtitleManager : public cranix::AbstractManager<SubtitleDispatcher> {
public:
    static inline int DEFAULT_FLUSH_DELAY = 5000;

    SubtitleManager();
    ~SubtitleManager() override;

    Object registerObject(Object obj) override;
    bool unregister(const Object& obj) override;

    void registerView(std::shared_ptr<ISubtitleView> view);
    void unregisterView(const std::shared_ptr<ISubtitleView>& view);

    double defaultFlushDelay() const { return defaultFlushDelay_; }
    void setDefaultFlushDelay(double ms);

    void setSubtitle(const std::shared_ptr<AudioSubtitleCue>& cue);
    void updateViews();
    void clearSubtitle();
    // The current cue's text; none when no cue is current.
    std::optional<std::string> currentSubtitle() const;

    const runtime::Timer& flushTimer() const { return flushTimer_; }

protected:
    static void restartTimer(runtime::Timer& timer);
    static void stopTimer(runtime::Timer& timer);
    void handleClearSubtitleEvent();
    void handleSubtitleEvent(const SubtitleEvent& event);
    void handleFlushTimer();

private:
    void onEvent(const SubtitleEvent& event);

    std::shared_ptr<AudioSubtitleCue> currentSubtitle_;
    runtime::Timer flushTimer_;
    double defaultFlushDelay_;
    std::vector<std::shared_ptr<ISubtitleView>> views_;
};

}  // namespace utils
