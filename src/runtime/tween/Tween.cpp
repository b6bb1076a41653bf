/*
 * Drives one tween from clock readings passed in by the caller. Once the delay is over, advance()
 * reads the start values, calls onStart, writes the values, calls onUpdate and, at the end,
 * completes. Getters, setters and the first two callbacks run through attempt(), which kills the
 * tween on failure. Since they may also end the tween themselves, each step goes on only while it
 * is live.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Guard.h"

namespace runtime {

namespace {

// Negative and NaN times count as none.
double toMs(double seconds) { return seconds > 0.0 ? seconds * 1000.0 : 0.0; }

}  // namespace

Tween::Tween(TweenTarget target, std::vector<TweenChannel> channels, double seconds,
             TweenOptions options, int64_t nowMs)
    : target_(std::move(target)),
      channels_(std::move(channels)),
      options_(std::move(options)),
      durationMs_(toMs(seconds)),
      delayMs_(toMs(options_.delay)),
      lastMs_(nowMs) {
    // Calling an empty std::function throws, so writeValues() needs an ease to be set.
    if (!options_.ease) options_.ease = Easing::quadOut;
    // Without a duration there is nothing to repeat.
    if (durationMs_ == 0.0 || options_.repeat < -1) options_.repeat = 0;
}

void Tween::advance(int64_t nowMs, const StartHook& onBegin) {
    syncClock(nowMs);
    // elapsedMs_ includes the delay: with a delay of 0.5 seconds nothing starts before it reaches
    // 500.
    if (!live() || paused_ || static_cast<double>(elapsedMs_) < delayMs_) return;
    if (!begun_) begin(onBegin);
    if (!live()) return;
    if (!startNotified_) {
        // Kept apart from begun_, because finishValuesNow() begins the tween without calling
        // onStart. Set before the call, so the callback runs once.
        startNotified_ = true;
        if (!notify(options_.onStart, "tween onStart")) return;
    }
    if (!valuesFinal_ && !attempt("tween update", [this] { writeValues(); })) return;
    if (!notify(options_.onUpdate, "tween onUpdate")) return;
    if (reachedEnd()) complete();
}

void Tween::finishValuesNow(const StartHook& onBegin) {
    begin(onBegin);
    // Later calls of advance() then skip the write but still make the callbacks.
    valuesFinal_ = live() && attempt("tween update", [this] { writeValues(); });
}

void Tween::pause(int64_t nowMs) {
    // Counts the time up to this moment before the clock stops.
    syncClock(nowMs);
    paused_ = true;
}

void Tween::resume(int64_t nowMs) {
    if (!paused_) return;
    // Leaves the time spent paused out of the next step.
    lastMs_ = nowMs;
    paused_ = false;
}

bool Tween::release(const std::vector<std::string>& names) {
    bool had = false;
    bool left = false;
    for (auto& channel : channels_) {
        if (channel.released) continue;
        had = true;
        if (std::find(names.begin(), names.end(), channel.name) != names.end()) {
            channel.released = true;
        } else {
            left = true;
        }
    }
    // True only when this call released the last channels; a tween that had none left gives false.
    return had && !left;
}

std::vector<std::string> Tween::propertyNames() const {
    std::vector<std::string> names;
    for (const auto& channel : channels_) {
        if (!channel.released) names.push_back(channel.name);
    }
    return names;
}

void Tween::syncClock(int64_t nowMs) {
    // A clock that went back (a new context) moves nothing.
    if (!paused_) elapsedMs_ += std::max<int64_t>(0, nowMs - lastMs_);
    lastMs_ = nowMs;
}

void Tween::begin(const StartHook& onBegin) {
    begun_ = true;
    const bool read = attempt("tween start", [this] {
        for (auto& channel : channels_) {
            channel.start = channel.get();
            channel.path = BezierPath(channel.start, channel.points, channel.end, options_.bezier);
        }
    });
    // The hook runs after all start values have been read, and not at all if reading failed.
    if (read) onBegin(*this);
}

void Tween::writeValues() {
    // The stored start or end is written directly, so neither the ease nor rounding can shift the
    // final value.
    if (reachedEnd()) {
        const bool atStart = endsAtStart();
        for (auto& channel : channels_) {
            if (!channel.released) channel.set(atStart ? channel.start : channel.end);
        }
        return;
    }
    const double local = static_cast<double>(elapsedMs_) - delayMs_;
    // With a duration of 1000 and no delay, 1250 ms elapsed is run 1 at progress 0.25, which yoyo
    // turns into 0.75.
    const double run = std::floor(local / durationMs_);
    double progress = local / durationMs_ - run;
    if (options_.yoyo && std::fmod(run, 2.0) == 1.0) progress = 1.0 - progress;
    const double eased = options_.ease(progress);
    for (auto& channel : channels_) {
        if (!channel.released) channel.set(channel.path.valueAt(eased));
    }
}

bool Tween::reachedEnd() const {
    if (options_.repeat < 0) return false;
    const double local = static_cast<double>(elapsedMs_) - delayMs_;
    // A repeat of 2 means three runs, so 1000 ms each end at 3000.
    return local >= durationMs_ * (options_.repeat + 1);
}

bool Tween::endsAtStart() const { return options_.yoyo && options_.repeat % 2 == 1; }

void Tween::complete() {
    completed_ = true;
    // Moved out first, so the callback runs at most once and stays alive during its own call.
    const auto callback = std::move(options_.onComplete);
    options_.onComplete = nullptr;
    if (callback) guarded("tween onComplete", callback);
}

bool Tween::attempt(const char* where, const std::function<void()>& action) {
    if (!guarded(where, action)) kill();
    return live();
}

bool Tween::notify(const std::function<void()>& callback, const char* where) {
    if (!callback) return live();
    // A copy: the callback may kill this tween, and the tween its callbacks.
    const auto copy = callback;
    return attempt(where, copy);
}

}  // namespace runtime
