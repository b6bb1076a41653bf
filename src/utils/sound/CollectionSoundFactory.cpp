/*
 * Chooses an index, copies the sound at that index and a freshly drawn volume multiplier into the
 * inherited factory fields, and then lets SoundFactory build the instance from them. Those fields
 * are overwritten on each call, so the pick has to come before the base call. The selection state
 * carries over from one call to the next.
 */
#include "utils/sound/CollectionSoundFactory.h"

#include <cmath>

#include "runtime/core/Context.h"
#include "utils/collections/ArrayUtils.h"

namespace utils {

namespace {

double draw() { return runtime::Context::current().random().next(); }

// Bounds the redraws of PSUEDO_RANDOM so a scripted source that keeps
// answering the last index cannot hang a play.
constexpr int kMaxRedraws = 64;

}  // namespace

// The base is initialised before the members, so sounds.front() is read before sounds is moved
// into collection_. Swapping in a moved-from vector there would lose the first sound.
CollectionSoundFactory::CollectionSoundFactory(std::string id, std::vector<runtime::Sound> sounds, double volmultmin,
                                               double volmultmax, unsigned mode,
                                               std::vector<std::shared_ptr<AudioSubtitleData>> subtitleData)
    : SoundFactory(std::move(id),
                   sounds.empty() ? std::optional<runtime::Sound>() : std::optional<runtime::Sound>(sounds.front()),
                   volmultmax),
      collection_(std::move(sounds)),
      collectionSubtitles_(std::move(subtitleData)),
      minMult_(volmultmin),
      maxMult_(volmultmax) {
    setSelectMode(mode);
    if (mode == SHUFFLED) makeShuffledOrder();
}

void CollectionSoundFactory::setSelectMode(unsigned mode) { selectMode_ = static_cast<int>(mode > SHUFFLED ? RANDOM : mode); }

SoundInstancePtr CollectionSoundFactory::factorySoundInstance(double vol, int loop, double pan, double offset,
                                                              Callback onstart, Callback oncomplete,
                                                              Callback onprogress) {
    const int index = pickIndex();
    // An empty collection still yields index 0; the size check then leaves soundObj_ as it was.
    if (index < static_cast<int>(collection_.size())) soundObj_ = collection_[index];
    if (static_cast<int>(collectionSubtitles_.size()) > index) subtitleData_ = collectionSubtitles_[index];
    // Scales the draw into the range: with bounds 0.8 and 1.0, a draw of 0.5 gives 0.9. Equal
    // bounds give a fixed multiplier but still use up one draw.
    volumeMult_ = minMult_ + draw() * (maxMult_ - minMult_);
    return SoundFactory::factorySoundInstance(vol, loop, pan, offset, std::move(onstart), std::move(oncomplete),
                                              std::move(onprogress));
}

int CollectionSoundFactory::pickIndex() {
    const int n = static_cast<int>(collection_.size());
    int index = 0;
    if (n > 1) {
        switch (selectMode_) {
            case PSUEDO_RANDOM:
                index = randomIndexBelow(n);
                for (int tries = 0; index == lastIndex_ && tries < kMaxRedraws; ++tries) index = randomIndexBelow(n);
                // Reached with a repeat only when the redraws ran out; it steps to the neighbour,
                // so with three sounds and last index 2 the pick is 0.
                if (index == lastIndex_) index = (lastIndex_ + 1) % n;
                break;
            case SEQUENCE:
                // lastIndex_ starts at -1, so the first pick is 0.
                index = (lastIndex_ + 1) % n;
                break;
            case SHUFFLED:
                // A factory switched to this mode after it was built gets its
                // order at the first pick.
                if (!shuffledArray_ || static_cast<int>(shuffledArray_->size()) != n) makeShuffledOrder();
                // The same order is walked again each round: {2, 0, 1} plays 2, 0, 1, 2, 0, 1.
                index = (*shuffledArray_)[trueIndex_ % n];
                break;
            default:
                index = randomIndexBelow(n);
                break;
        }
        // Advances in every mode, so a later switch to SHUFFLED may start partway through the
        // order.
        trueIndex_ = (trueIndex_ + 1) % n;
    }
    lastIndex_ = index;
    return index;
}

int CollectionSoundFactory::randomIndexBelow(int n) const {
    // The clamp covers a draw of exactly 1: with n = 4 that gives 4, cut to 3, while 0.5 gives 2.
    return std::min(n - 1, static_cast<int>(std::floor(draw() * n)));
}

void CollectionSoundFactory::makeShuffledOrder() {
    std::vector<int> order(collection_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    ArrayUtils::shuffle(order);
    shuffledArray_ = std::move(order);
}

}  // namespace utils
