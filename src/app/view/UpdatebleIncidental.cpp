/*
 * Drives one clip between resting and stepping through its frames, with scheduler timeouts for the
 * rests and the owner's update calls for the steps. create() builds the object and starts the
 * first timeout; its callback switches to playing, and update() then advances until the last
 * frame, where the next timeout is set. _state tells update() whether to step, and timerPending_
 * tells whether timeoutID still names an entry to cancel. destroy() drops the skin, so later
 * updates do nothing.
 */
#include "app/view/UpdatebleIncidental.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"

namespace app {

namespace {

// Empty pieces are kept, so the positions stay fixed: "a__5" gives "a", "" and "5", with the 5 at
// index 2.
std::vector<std::string> splitAtUnderscore(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = name.find('_'); at != std::string::npos; at = name.find('_', start)) {
        parts.push_back(name.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(name.substr(start));
    return parts;
}

// Text without a leading digit gives 0, and larger values are cut to the int32 maximum: "250ms"
// gives 250, "99999999999" gives 2147483647.
int64_t leadingNumber(const std::string& text) {
    const auto digitsEnd = std::find_if(text.begin(), text.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
    const std::string digits(text.begin(), digitsEnd);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) return std::numeric_limits<int32_t>::max();
    return error == std::errc() ? std::min<int64_t>(value, std::numeric_limits<int32_t>::max()) : 0;
}

}  // namespace

int64_t UpdatebleIncidental::namePart(const std::string& name, int part) {
    const auto parts = splitAtUnderscore(name);
    if (part < 0 || static_cast<size_t>(part) >= parts.size()) return 0;
    return leadingNumber(parts[part]);
}

std::shared_ptr<UpdatebleIncidental> UpdatebleIncidental::create(std::shared_ptr<runtime::MovieClip> clip) {
    std::shared_ptr<UpdatebleIncidental> incidental(new UpdatebleIncidental(std::move(clip)));
    incidental->skin_->gotoAndStop(1);
    // Started here and not in the constructor, where weak_from_this() would still be empty and the
    // callback could never lock it.
    incidental->startTimer(incidental->firstDelay_);
    return incidental;
}

UpdatebleIncidental::UpdatebleIncidental(std::shared_ptr<runtime::MovieClip> clip) : skin_(std::move(clip)) {
    interval_ = namePart(skin_->name(), 2);
    firstDelay_ = namePart(skin_->name(), 1);
}

UpdatebleIncidental::~UpdatebleIncidental() = default;

void UpdatebleIncidental::startTimer(int64_t delayMs) {
    cancelTimer();
    const std::weak_ptr<UpdatebleIncidental> weak = weak_from_this();
    timeoutID = runtime::Context::current().scheduler().callLater(delayMs, [weak] {
        if (const auto self = weak.lock()) {
            self->timerPending_ = false;
            self->enterPlaying();
        }
    });
    timerPending_ = true;
}

void UpdatebleIncidental::cancelTimer() {
    if (!timerPending_) return;
    runtime::Context::current().scheduler().cancel(timeoutID);
    timerPending_ = false;
}

void UpdatebleIncidental::enterPlaying() {
    if (!skin_) return;
    skin_->gotoAndStop(1);
    _state = STATE_PLAYING;
}

void UpdatebleIncidental::enterWaiting() {
    _state = STATE_WAITING;
    startTimer(interval_);
    skin_->gotoAndStop(1);
}

void UpdatebleIncidental::update() {
    if (_state != STATE_PLAYING || !skin_) return;
    // From frame 1 of a 3-frame clip, two updates show frames 2 and 3, and the third sends it back
    // to rest.
    if (skin_->currentFrame() < skin_->totalFrames()) {
        skin_->gotoAndStop(skin_->currentFrame() + 1);
    } else {
        enterWaiting();
    }
}

void UpdatebleIncidental::destroy() {
    cancelTimer();
    _state = STATE_WAITING;
    skin_.reset();
}

}  // namespace app
