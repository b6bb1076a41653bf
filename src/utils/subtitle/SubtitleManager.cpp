/*
 * Turns events from registered sources into text on registered views. An event arrives in onEvent
 * and either sets the current cue or clears it, and updateViews passes the result on. Setting a
 * cue restarts a flush timer that clears the text when it runs out, so a source that keeps
 * repeating its cue keeps it on display.
 */
#include "utils/subtitle/SubtitleManager.h"

#include <algorithm>

namespace utils {

SubtitleManager::SubtitleManager()
    : flushTimer_(DEFAULT_FLUSH_DELAY, 1), defaultFlushDelay_(DEFAULT_FLUSH_DELAY) {
    flushTimer_.complete.add(this, &SubtitleManager::handleFlushTimer);
}

SubtitleManager::~SubtitleManager() {
    // A source may outlive this manager, and its signal would then call a handler on a destroyed
    // object.
    for (const auto& obj : registeredObjs_) obj->subtitleEvent().removeAllOf(this);
}

SubtitleManager::Object SubtitleManager::registerObject(Object obj) {
    AbstractManager::registerObject(obj);
    obj->subtitleEvent().add(this, &SubtitleManager::onEvent);
    return obj;
}

bool SubtitleManager::unregister(const Object& obj) {
    if (obj) obj->subtitleEvent().remove(this, &SubtitleManager::onEvent);
    return AbstractManager::unregister(obj);
}

void SubtitleManager::registerView(std::shared_ptr<ISubtitleView> view) {
    views_.push_back(std::move(view));
    // Gives the new view the current text at once instead of at the next cue; the other views
    // receive it again.
    updateViews();
}

void SubtitleManager::unregisterView(const std::shared_ptr<ISubtitleView>& view) {
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it != views_.end()) views_.erase(it);
}

void SubtitleManager::setDefaultFlushDelay(double ms) {
    defaultFlushDelay_ = ms;
    flushTimer_.setDelay(static_cast<int64_t>(ms));
}

void SubtitleManager::setSubtitle(const std::shared_ptr<AudioSubtitleCue>& cue) {
    if (!cue) return;
    // A cue with 2000 is flushed after 2000 ms, while one with -1 takes the default, 5000 ms
    // unless changed.
    const double delay = cue->flushDelay == -1 ? defaultFlushDelay_ : cue->flushDelay;
    flushTimer_.setDelay(static_cast<int64_t>(delay));
    // Texts are compared, not cue objects, so a repeated cue leaves the views alone but still
    // restarts the timer below.
    if (!currentSubtitle_ || currentSubtitle_->value != cue->value) {
        currentSubtitle_ = cue;
        updateViews();
    }
    restartTimer(flushTimer_);
}

void SubtitleManager::updateViews() {
    const std::string text = currentSubtitle_ ? currentSubtitle_->value : std::string();
    // Looping over a copy lets a view register or unregister views from displaySubtitle without
    // invalidating the iteration.
    const auto views = views_;
    for (const auto& view : views) view->displaySubtitle(text);
}

void SubtitleManager::clearSubtitle() {
    currentSubtitle_.reset();
    updateViews();
}

std::optional<std::string> SubtitleManager::currentSubtitle() const {
    if (!currentSubtitle_) return std::nullopt;
    return currentSubtitle_->value;
}

void SubtitleManager::restartTimer(runtime::Timer& timer) {
    timer.reset();
    timer.start();
}

void SubtitleManager::stopTimer(runtime::Timer& timer) { timer.reset(); }

void SubtitleManager::handleClearSubtitleEvent() { clearSubtitle(); }

void SubtitleManager::handleSubtitleEvent(const SubtitleEvent& event) { setSubtitle(event.subtitleData()); }

void SubtitleManager::handleFlushTimer() { clearSubtitle(); }

void SubtitleManager::onEvent(const SubtitleEvent& event) {
    if (event.type() == SubtitleEventTypes::SUBTITLE) handleSubtitleEvent(event);
    else if (event.type() == SubtitleEventTypes::CLEAR_SUBTITLE) handleClearSubtitleEvent();
}

}  // namespace utils
