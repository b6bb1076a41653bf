/*
 * Pins down the rules of play, from single parts up to a whole garden. The first tests call the
 * hole search, holes, trowel, trowel source and seed clips directly, with only a manual context
 * and, where needed, a bare stage. The later ones run the fixture's garden through touches:
 * digging makes a hole ready, planting fills it and raises the score, and the end of the tune
 * leads to blooming, outro and completion. Where a delay is part of the rule, the clock is moved
 * to 1 ms before it and then onto it.
 */
#include <gtest/gtest.h>

#include "GardenFixture.h"
#include "app/view/common/dragdrop/DeviceBixNunaDragDropManager.h"
#include "app/view/musical_garden/components/drag_drop/SeedDraggable.h"
#include "app/view/musical_garden/components/drag_drop/TrowelDraggable.h"

namespace gardentest {
namespace {

using app::HoleDropTarget;
using app::MusicalGardenGameManager;
using app::TrowelDraggable;

// ---- the dig search ---------------------------------------------------------------

struct HoleAt {
    double x, y;
    // One of the clip labels "noHole", "empty" or "occupied", which makeHoles() turns into calls
    // on the hole.
    const char* state;
};
struct SearchCase {
    const char* name;
    std::vector<HoleAt> holes;
    runtime::Point at;
    int expected;  // index of the hole dug, -1 for none
};

// Brings holes to the wanted state by the same calls the game uses. An occupied hole goes through
// makeHole() first and fillHole() second, because only a dug hole can take a seed. The clip gets
// its place before the target is built on it, so the hole's location is the point in the table.
std::vector<std::shared_ptr<HoleDropTarget>> makeHoles(const std::vector<HoleAt>& spec) {
    std::vector<std::shared_ptr<HoleDropTarget>> holes;
    for (const auto& h : spec) {
        auto clip = runtime::AssetLibrary::builtIn().newClip("Hole");
        clip->setX(h.x), clip->setY(h.y);
        auto hole = std::make_shared<HoleDropTarget>(clip);
        if (std::string(h.state) != HoleDropTarget::NO_HOLE) hole->makeHole();
        if (std::string(h.state) == HoleDropTarget::OCCUPIED) hole->fillHole();
        holes.push_back(hole);
    }
    return holes;
}

class DigSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(DigSearch, FindsTheNearestHoleNeverDug) {
    runtime::ManualContext context;
    const auto& c = GetParam();
    const auto holes = makeHoles(c.holes);
    // 720 is the content width, the limit of the search. Holes at that distance or further are not
    // found.
    const auto found = MusicalGardenGameManager::nearestUndugHole(holes, c.at, 720);
    if (c.expected < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        EXPECT_EQ(found, holes.at(c.expected));
    }
}

// Distances are measured from the point {0, 0}. In the first row they are 100, 30 and 60, so index
// 1 wins. In the tie both are 50 and the lower index is kept. In the last row they are 720 and
// 900, and 720 itself is already too far, so the result is null.
INSTANTIATE_TEST_SUITE_P(
    Table, DigSearch,
    ::testing::Values(
        SearchCase{"NearestWins", {{100, 0, "noHole"}, {30, 0, "noHole"}, {60, 0, "noHole"}}, {0, 0}, 1},
        SearchCase{"OnlyNeverDugHolesCount", {{10, 0, "empty"}, {20, 0, "occupied"}, {250, 0, "noHole"}}, {0, 0}, 2},
        SearchCase{"ATieGoesToTheFirstInTheScan", {{-50, 0, "noHole"}, {50, 0, "noHole"}}, {0, 0}, 0},
        SearchCase{"TheInnerRadiusWinsOverANearerOneFurtherOut", {{150, 0, "noHole"}, {0, 99, "noHole"}}, {0, 0}, 1},
        SearchCase{"EveryHoleDugGivesNone", {{10, 0, "empty"}, {20, 0, "occupied"}}, {0, 0}, -1},
        SearchCase{"AtOrBeyondTheContentWidthGivesNone", {{720, 0, "noHole"}, {0, 900, "noHole"}}, {0, 0}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- holes, the trowel and its source ---------------------------------------------------

TEST(HoleDropTargetTest, StatesFollowTheClipsLabels) {
    runtime::ManualContext context;
    auto clip = runtime::AssetLibrary::builtIn().newClip("Hole");
    clip->setX(40), clip->setY(25);
    HoleDropTarget hole(clip);
    struct Row {
        const char* state;
        bool enabled, available;
    };
    const Row rows[] = {{"noHole", false, false}, {"empty", true, true}, {"occupied", false, false}};
    EXPECT_EQ(hole.location.x, 40);
    EXPECT_EQ(hole.location.y, 25);
    EXPECT_TRUE(hole.overStateFilters.empty());
    // Step 0 looks at the fresh hole, and the next two each make one change before the check. A
    // hole takes a drop only in the middle state: before it there is nothing to plant in, and
    // after it the hole is full.
    for (int step = 0; step < 3; ++step) {
        if (step == 1) hole.makeHole();
        if (step == 2) hole.fillHole();
        SCOPED_TRACE(rows[step].state);
        EXPECT_EQ(hole.state(), rows[step].state);
        EXPECT_EQ(hole.enabled(), rows[step].enabled);
        EXPECT_EQ(hole.isAvailable(), rows[step].available);
    }
}

// canDrop() does more than answer: asked while dragging, it sends digSignal and still returns
// false, so the trowel is never dropped like a seed. While digging it neither signals nor follows
// setPos(), which is why x stays 0. After the animation the trowel is static, and asking again
// starts no new dig.
TEST(TrowelDraggableTest, NeverDropsDigsOnlyWhileDraggingAndCompletesOnce) {
    runtime::ManualContext context;
    runtime::Stage stage(720, 440);
    auto trowel = std::make_shared<TrowelDraggable>(runtime::AssetLibrary::builtIn().newClip("Trowel"), 1);
    int digs = 0, completes = 0;
    trowel->digSignal.add([&] { ++digs; });
    trowel->digAnimCompleteSignal.add([&] { ++completes; });
    EXPECT_EQ(trowel->state(), TrowelDraggable::STATE_DRAGGING);
    EXPECT_FALSE(trowel->canDrop());
    EXPECT_EQ(digs, 1);
    trowel->setState(TrowelDraggable::STATE_DIGGING);
    trowel->setPos(300, 300);
    EXPECT_EQ(trowel->x(), 0);
    EXPECT_FALSE(trowel->canDrop());
    EXPECT_EQ(digs, 1);
    // 30 frames run well past the end of the animation, so a second completion would show in the
    // count.
    for (int i = 0; i < 30; ++i) stage.dispatchEnterFrame();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(trowel->state(), TrowelDraggable::STATE_STATIC);
    EXPECT_FALSE(trowel->canDrop());
    EXPECT_EQ(digs, 1);
    EXPECT_TRUE(trowel->leavesHeldListWhenUnregistered());
}

TEST(TrowelSpawnerTest, TheAttractRestartsOnEachHighlightAndRunsOnAHiddenClip) {
    runtime::ManualContext context;
    runtime::Stage stage(720, 440);
    auto clip = runtime::AssetLibrary::builtIn().newClip("KitTrowelAttract");
    auto source = std::make_shared<app::TrowelSpawner>(clip, nullptr);
    // The source is hidden on purpose: the attract animation must advance with the enter frames
    // whether or not it can be seen.
    clip->setVisible(false);
    source->highlight();
    const int first = clip->currentFrame();
    EXPECT_EQ(clip->currentLabel(), app::TrowelSpawner::ATTRACT);
    stage.dispatchEnterFrame();
    stage.dispatchEnterFrame();
    EXPECT_EQ(clip->currentFrame(), first + 2);
    source->highlight();
    EXPECT_EQ(clip->currentFrame(), first);
    // The limit of 200 frames keeps the test from running forever if the animation never reaches
    // its end.
    for (int i = 0; i < 200 && source->attracting(); ++i) stage.dispatchEnterFrame();
    EXPECT_FALSE(source->attracting());
    EXPECT_EQ(clip->currentLabel(), app::TrowelSpawner::STATIC);
}

// The nine seed clips send their cues on the frames of the table and stop
// nowhere by themselves.
TEST(SeedClips, CueTable) {
    struct Row {
        const char* kind;
        int trigger, growEnd;
    };
    const Row rows[] = {{"typeAblue", 45, 60},  {"typeAred", 41, 57},   {"typeAyellow", 36, 53},
                        {"typeBblue", 53, 69},  {"typeBgreen", 54, 68}, {"typeBred", 50, 66},
                        {"typeCgreen", 69, 92}, {"typeCpink", 63, 84},  {"typeCyellow", 67, 91}};
    runtime::ManualContext context;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        auto clip = runtime::AssetLibrary::builtIn().newClip(std::string("SeedClip_") + row.kind);
        ASSERT_TRUE(clip);
        std::vector<std::pair<int, std::string>> cues;
        for (const char* type : {"animEnd", "trigger_particles"})
            clip->addEventListener(type, [&cues, &clip, type](runtime::Event&) {
                cues.emplace_back(clip->currentFrame(), type);
            });
        clip->gotoAndPlay(1);
        // gotoAndPlay(1) already shows frame 1, so a clip of 60 frames needs 59 steps to reach its
        // last one. One more could wrap round and send cues twice.
        for (int i = 1; i < clip->totalFrames(); ++i) clip->advance();
        EXPECT_TRUE(clip->isPlaying());
        const std::vector<std::pair<int, std::string>> expected = {
            {12, "animEnd"}, {row.trigger, "trigger_particles"}, {row.growEnd, "animEnd"}};
        EXPECT_EQ(cues, expected);
        EXPECT_EQ(clip->totalFrames(), row.growEnd);
    }
}

// ---- play on the shipped skin ------------------------------------------------------------

using Garden = GardenFixture;

// With no hole left to dig the search gives null, so the trowel stays in its dragging state after
// the finger is gone. Its source stays disabled, since its trowel is still out.
TEST_F(Garden, WithEveryHoleDugTheTrowelStaysWhereItWasLetGoStillDragging) {
    start();
    for (size_t i = 0; i < game->holes().size(); ++i) game->holes()[i]->makeHole();
    const runtime::Point letGo{300, 200};
    drag(1, trowelSource(), letGo);
    const auto trowel = game->trowelOut();
    ASSERT_TRUE(trowel);
    EXPECT_EQ(trowel->state(), TrowelDraggable::STATE_DRAGGING);
    EXPECT_NEAR(trowel->x(), letGo.x, 1e-9);
    EXPECT_NEAR(trowel->y(), letGo.y, 1e-9);
    EXPECT_FALSE(game->trowelSpawner()->isEnabled());
}

// dig() and plant() take three frames each, so the seed lands about 240 ms into the dig, before
// diggingEndedSignal. The hole is already "empty" when the digging starts, which is what lets it
// take the seed.
TEST_F(Garden, ASeedGoesIntoAHoleStillBeingDugAndTheScoreRisesFirst) {
    start();
    int digsEnded = 0;
    game->diggingEndedSignal.add([&] { ++digsEnded; });
    std::vector<unsigned> scoreAtSignal;
    // The score is read inside the listener, so the 1 shows that it had risen before the signal
    // went out.
    game->seedPlantedSignal.add([&] { scoreAtSignal.push_back(score()); });
    std::vector<std::string> sent;
    interactivity->add([&](const std::string& s) { sent.push_back(s); });
    dig(1, 0);
    EXPECT_EQ(game->holes()[0]->state(), HoleDropTarget::EMPTY);
    plant(2, 0, 0);
    EXPECT_EQ(digsEnded, 0);
    EXPECT_EQ(scoreAtSignal, std::vector<unsigned>{1});
    EXPECT_EQ(game->holes()[0]->state(), HoleDropTarget::OCCUPIED);
    EXPECT_EQ(sent, (std::vector<std::string>{"interaction_1", "interaction_2"}));
    frames(15);
    EXPECT_EQ(digsEnded, 1);
    EXPECT_TRUE(game->trowelSpawner()->isEnabled());
    EXPECT_EQ(game->trowelOut(), nullptr);
}

// spawned() is true while a source's seed is out. Two seeds are taken and only the first is let
// go, away from the holes, so one source is ready again and one seed is still held. Nothing is
// scored, and since other sources were never emptied no refill is counted.
TEST_F(Garden, ASeedDroppedElsewhereVanishesAndOnlyItsSourceComesBack) {
    start();
    int respawns = 0;
    game->onSeedRespawn.add([&] { ++respawns; });
    const auto& sources = game->seedSpawners()->spawners();
    stage->touchBegin(1, seedSource(0).x, seedSource(0).y);
    frame();
    stage->touchBegin(2, seedSource(1).x, seedSource(1).y);
    frame();
    stage->touchEnd(1, 300, 100);
    frames(10);
    EXPECT_FALSE(sources[0]->spawned());
    EXPECT_TRUE(sources[1]->spawned());
    EXPECT_EQ(game->dragLayer()->dragObjects().size(), 1u);
    EXPECT_EQ(score(), 0u);
    EXPECT_EQ(respawns, 0);
    EXPECT_EQ(game->seedSpawners()->refills(), 0);
}

// Taking a seed from the last full source starts a refill, which gives the sources back one by
// one. A round holds the seeds while this runs, so what comes back is due to the refill and not to
// a drop. Six refills are granted; in round 7 the sources stay empty.
TEST_F(Garden, RefillsComeAtOnce100msApartInTheDrawnOrderAndNoSeventh) {
    start();
    random({0.0});  // always the first source left: the drawn order is the found order
    const auto& sources = game->seedSpawners()->spawners();
    std::vector<size_t> order;
    for (int round = 1; round <= 7; ++round) {
        SCOPED_TRACE(round);
        // The ids differ between rounds and sources, as in 203 for source 3 of round 2, so no
        // finger is mistaken for an earlier one.
        for (size_t i = 0; i < sources.size(); ++i) stage->touchBegin(100 * round + int(i), seedSource(i).x, seedSource(i).y);
        if (round == 7) break;
        EXPECT_EQ(game->seedSpawners()->refills(), round);
        for (size_t step = 0; step < sources.size(); ++step) {
            bench.advance(100);
            size_t back = 0;
            for (const auto& s : sources) back += s->spawned() ? 0 : 1;
            EXPECT_EQ(back, step + 1);
            if (round == 1) {
                EXPECT_FALSE(sources[step]->spawned());
            }
        }
        for (size_t i = 0; i < sources.size(); ++i) stage->touchEnd(100 * round + int(i), 300, 100);
        frame();
        // Each seed let go elsewhere brought its source back already; take them all again.
    }
    // Far longer than one 100 ms step, so a seventh refill would have begun to show by now.
    bench.advance(2000);
    EXPECT_EQ(game->seedSpawners()->refills(), 6);
    for (const auto& s : sources) EXPECT_TRUE(s->spawned());
}

// ---- the end of the tune ----------------------------------------------------------------

TEST_F(Garden, NothingPlantedGivesNoBloomAndOneCompletionAfterTheEndNotification) {
    start();
    int completes = 0, outros = 0;
    bool endHeardByLaterListener = false;
    game->completeSignal.add([&] { ++completes; });
    game->onOutroSignal.add([&] { ++outros; });
    // Added after the game's own listener, so it hears the end later. Finding no completion even
    // then shows that the game puts it off until the clock moves, rather than sending it from
    // inside the notification.
    game->musicBoxManager->musicEndSignal.add([&] { endHeardByLaterListener = completes == 0; });
    tapBox();
    EXPECT_TRUE(endHeardByLaterListener);
    EXPECT_EQ(completes, 0);
    bench.advance(1);
    EXPECT_EQ(completes, 1);
    bench.advance(20000);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(outros, 0);
}

// Counted from the tap, the seeds bloom at 1000, 1010 and 1020 ms, the outro comes at 1030 and the
// completion at 8030.
TEST_F(Garden, SeedsBloomOnePer10msAfter1sThenTheOutroAndCompletion7sLater) {
    start();
    // Each dig is finished before the next, because the single trowel source gives no new trowel
    // until the last one is done.
    for (size_t i = 0; i < 3; ++i) digToTheEnd(1, i);
    for (size_t i = 0; i < 3; ++i) plant(2, i, i);
    ASSERT_EQ(game->waitingToBloom().size(), 3u);
    int completes = 0, outros = 0;
    game->completeSignal.add([&] { ++completes; });
    game->onOutroSignal.add([&] { ++outros; });
    tapBox();
    // Dragging is switched off within the tap itself, before the clock moves.
    EXPECT_FALSE(game->dragLayer()->isEnabled());
    bench.advance(999);
    EXPECT_EQ(game->waitingToBloom().size(), 3u);
    bench.advance(1);
    EXPECT_EQ(game->waitingToBloom().size(), 2u);
    bench.advance(10);
    EXPECT_EQ(game->waitingToBloom().size(), 1u);
    bench.advance(10);
    EXPECT_EQ(game->waitingToBloom().size(), 0u);
    EXPECT_EQ(outros, 0);
    bench.advance(10);
    EXPECT_EQ(outros, 1);
    bench.advance(6999);
    EXPECT_EQ(completes, 0);
    bench.advance(1);
    EXPECT_EQ(completes, 1);
}

// Hiding the trowel must not stop its animation: the end of the dig is what takes it off its
// parent and brings the source back.
TEST_F(Garden, ATrowelDiggingAtTheEndIsHiddenButFinishesAndItsSourceReturns) {
    start();
    int digsEnded = 0;
    game->diggingEndedSignal.add([&] { ++digsEnded; });
    dig(1, 0);
    const auto trowel = game->trowelOut();
    ASSERT_TRUE(trowel);
    tapBox();
    EXPECT_FALSE(trowel->visible());
    frames(15);
    EXPECT_EQ(digsEnded, 1);
    EXPECT_TRUE(game->trowelSpawner()->visible());
    EXPECT_EQ(trowel->parent(), nullptr);
}

TEST_F(Garden, APauseInTheOutroLeavesEverythingOff) {
    start();
    tapBox();
    frame();
    EXPECT_EQ(SM::countSoundsPlayingWithRef(app::MusicBoxManager::TUNE), 0);
    // A pause and its resume, seen from the game, are these two calls. After the end of the tune
    // the second must not switch dragging or the seed sources on again, nor restart the music.
    game->disableInteraction();
    game->enableInteraction();
    frame();
    EXPECT_FALSE(game->dragLayer()->isEnabled());
    for (const auto& s : game->seedSpawners()->spawners()) EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(SM::countSoundsPlayingWithRef(app::MusicBoxManager::TUNE), 0);
}

}  // namespace
}  // namespace gardentest
