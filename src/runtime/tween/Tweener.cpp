/*
 * Keeps the tweens in the order they were made and moves them on from step(). add() appends a
 * tween and may start it at once; whenever a tween begins, it calls back into takeOver(), which
 * strips its properties from older ones. Killing only marks a tween, and removeEnded() later drops
 * the marked ones from the list.
 */
#include "runtime/tween/Tweener.h"

#include <algorithm>

#include "runtime/core/Context.h"

namespace runtime {

namespace {

Tweener* installed = nullptr;

Tweener& defaultTweener() {
    static Tweener tweener;
    return tweener;
}

}  // namespace

Tweener::~Tweener() {
    // Callbacks released here may call back into an engine: empty the list first.
    auto tweens = std::move(tweens_);
    tweens_.clear();
}

Tweener& Tweener::current() { return installed ? *installed : defaultTweener(); }

Tweener* Tweener::install(Tweener* tweener) {
    Tweener* previous = installed;
    installed = tweener;
    return previous;
}

// The delay does all the timing: delayedCall(2.0, f) becomes a tween with an empty target, no
// channels, zero duration, a delay of 2.0 and f as onComplete.
TweenHandle Tweener::delayedCall(double seconds, std::function<void()> callback) {
    TweenOptions options;
    options.delay = seconds;
    options.onComplete = std::move(callback);
    return add(TweenTarget{}, {}, 0.0, std::move(options));
}

TweenHandle Tweener::add(TweenTarget target, std::vector<TweenChannel> channels, double seconds,
                         TweenOptions options) {
    auto tween = std::make_shared<Tween>(std::move(target), std::move(channels), seconds,
                                         std::move(options), nowMs());
    tweens_.push_back(tween);
    // A delayed call is not started here, so even delayedCall(0.0, f) leaves f to a later step().
    if (!tween->isDelayedCall()) {
        const auto onBegin = [this](Tween& starting) { takeOver(starting); };
        if (tween->dueAtOnce()) {
            tween->finishValuesNow(onBegin);
        } else if (!tween->delayed()) {
            tween->beginNow(onBegin);
        }
    }
    return TweenHandle(tween);
}

void Tweener::step() {
    // A callback that calls step() again returns here, so no pass runs inside another.
    if (stepping_) return;
    stepping_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{stepping_};

    const int64_t now = nowMs();
    // Callbacks may add to tweens_ or erase from it; the copy keeps the loop valid and holds each
    // tween until the pass is over.
    const auto snapshot = tweens_;
    const auto onBegin = [this](Tween& starting) { takeOver(starting); };
    for (const auto& tween : snapshot) {
        if (!tween->live()) continue;
        // Held across advance(), because the channels reach the target through a plain pointer.
        const auto alive = tween->target().lock();
        if (!tween->isDelayedCall() && !alive) {
            tween->kill();
            continue;
        }
        tween->advance(now, onBegin);
    }
    removeEnded();
}

void Tweener::killTweensOfKey(const void* key) {
    // Delayed calls have a null key, so without this check a null argument would kill them all.
    if (!key) return;
    killWhere([key](const Tween& tween) { return tween.target().key() == key; });
}

bool Tweener::isTweeningKey(const void* key) const {
    return key && std::any_of(tweens_.begin(), tweens_.end(), [key](const auto& tween) {
               return tween->live() && tween->target().key() == key;
           });
}

void Tweener::killAll() {
    killWhere([](const Tween&) { return true; });
}

void Tweener::killAllTweens() {
    killWhere([](const Tween& tween) { return !tween.isDelayedCall(); });
}

void Tweener::pauseAll() {
    const int64_t now = nowMs();
    for (const auto& tween : tweens_) {
        if (tween->live()) tween->pause(now);
    }
}

void Tweener::resumeAll() {
    const int64_t now = nowMs();
    for (const auto& tween : tweens_) {
        if (tween->live()) tween->resume(now);
    }
}

size_t Tweener::activeCount() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& tween) { return tween->live(); }));
}

void Tweener::killWhere(const std::function<bool(const Tween&)>& match) {
    // kill() only sets a flag, so the list does not change under this loop.
    for (const auto& tween : tweens_) {
        if (tween->live() && match(*tween)) tween->kill();
    }
    removeEnded();
}

void Tweener::takeOver(const Tween& starting) {
    if (starting.isDelayedCall()) return;
    const auto names = starting.propertyNames();
    if (names.empty()) return;
    for (const auto& other : tweens_) {
        // A tween not yet begun is left alone, since it takes the properties over itself when it
        // starts.
        if (other.get() == &starting || !other->live() || !other->begun()) continue;
        if (other->target().key() != starting.target().key()) continue;
        // An older tween of x and y that loses x goes on with y; losing y as well ends it.
        if (other->release(names)) other->kill();
    }
}

void Tweener::removeEnded() {
    std::vector<std::shared_ptr<Tween>> kept;
    std::vector<std::shared_ptr<Tween>> ended;
    for (auto& tween : tweens_) (tween->live() ? kept : ended).push_back(std::move(tween));
    tweens_ = std::move(kept);
    // `ended` goes last: releasing a callback may call back into this engine.
}

int64_t Tweener::nowMs() { return Context::current().clock().nowMs(); }

}  // namespace runtime
