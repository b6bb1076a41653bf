/*
 * Plays the sandwich-making scene inside a running application: fingers and the mouse drop
 * ingredients on the sandwich, frames are stepped by hand, and the tests read back the manager,
 * stack, pours, shelf, sounds and saved model. A frame counts as 40 ms, so 25 frames make a
 * second, and the expected frame counts follow from that. The fixture walks through the hub to the
 * scene, keeps hold of its manager and records the labels the manager signals. The last test
 * replays a whole game from a script and judges it by its log lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/view/teatime_table/TeatimeScreens.h"
#include "app/model/BixNunaConfig.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/common/dragdrop/SelectableClipButton.h"
#include "app/view/teatime_table/TeaTimeTableViewMaking.h"
#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/utils/particles/ShelfItemSelectionEmitter.h"
#include "app/view/teatime_table/components/MakingGameManager.h"
#include "app/view/teatime_table/components/SandwichStackManager.h"
#include "app/view/teatime_table/components/ShelfItemSpawnerManager.h"
#include "app/view/teatime_table/components/drag_drop/MakingGameClickStickManager.h"
#include "app/view/teatime_table/components/drag_drop/SauceDraggableObjectSpawner.h"
#include "app/view/teatime_table/components/splooge/SploogeParticlesManager.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/StageRenderer.h"
#include "utils/log/Debug.h"
#include "app/view/teatime_table/components/TeatimeTableMakingAudioController.h"
#include "app/view/teatime_table/components/splooge/SploogePourEmitter.h"
#include "cranix/audio/TimeoutManager.h"
#include "cranix/synapta/AssetProvider.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Random.h"
#include "runtime/core/Scheduler.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/Tweener.h"
#include "utils/sound/SoundManager.h"

namespace apptest {
namespace {

using app::MakingGameManager;
using app::SandwichStackManager;
using Phase = AppHarness::Phase;

constexpr const char* FEEDING = "TT_game_scene_feeding";
constexpr const char* MAKING = "TT_game_scene_making";
constexpr const char* LETTUCE = "ingredient_lettuce_9x3x6x1_2";
constexpr const char* CHEESE = "ingredient_cheese_1x6x8x4_5";
constexpr const char* MELON = "ingredient_melon_7x1x11x9_10";
constexpr const char* KETCHUP = "ingredient_ketchup_8x2x5x10_1";
constexpr const char* JAM = "ingredient_jam_9x4x6x2_3";
const auto& SOLIDS = app::TeatimeTableDefinitions::SHELF_INGREDIENTS;
const runtime::Point SANDWICH{360, 330};

// The making scene of the real application, reached from the hub with Bix chosen.
class MakingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        reachTeatimeFeeding(app);
        ASSERT_EQ(app.currentSceneID(), FEEDING);
        app.tapOn("charBix");
        // The limit of 300 frames, 12 s, lets a scene change that never comes end in the assertion
        // below instead of an endless loop.
        for (int i = 0; i < 300 && app.currentSceneID() != MAKING; ++i) app.frames(1);
        ASSERT_EQ(app.currentSceneID(), MAKING);
        app.frames(5);
        gm = app.shown<app::TeaTimeTableViewMaking>()->manager();
        ASSERT_TRUE(gm);
        // Fillings and the top bread both arrive through this signal, so `added` holds more than
        // the manager's list of used ingredients.
        gm->ingredientAddedSignal.add([this](std::string label) { added.push_back(label); });
    }
    // Looks the model up through the shared config on each call, so it can still be read after the
    // making scene has given way to the feeding scene.
    std::shared_ptr<app::TeatimeTableGameModel> model() {
        const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
        return std::dynamic_pointer_cast<app::TeatimeTableGameModel>(config->getGameModel("GAME_TEATIME_TABLE"));
    }
    // Gives null for a label that is not on the shelf. The callers here use the result at once, so
    // they must pass a label the shelf holds.
    std::shared_ptr<app::TeatimeDraggableObjectSpawner> item(const std::string& label) {
        for (const auto& each : gm->shelf()->items())
            if (each->labelRef() == label) return each;
        return nullptr;
    }
    // Turns the centre of an object's stage bounds back into the unscaled coordinates that taps
    // and drags take. With bounds from 200 to 240, a container offset of 20 and a scale of 2, the
    // centre 220 becomes (220 - 20) / 2 = 100.
    runtime::Point pointOf(const runtime::DisplayObject& object) {
        const auto bounds = object.getBounds(&app.loop.stage());
        const auto& container = *app.application->container();
        return {(bounds.x + bounds.width / 2 - container.x()) / app::main::scaleFactor,
                (bounds.y + bounds.height / 2 - container.y()) / app::main::scaleFactor};
    }
    // Down on the shelf item, over to `to`, up there: three frames; finger 0 is the mouse.
    void drag(const std::string& label, runtime::Point to = SANDWICH, int finger = 1) {
        const auto from = pointOf(*item(label));
        press(finger, Phase::Down, from);
        app.frames(1);
        press(finger, Phase::Move, to);
        app.frames(1);
        press(finger, Phase::Up, to);
        app.frames(1);
    }
    void press(int finger, Phase phase, runtime::Point at) {
        if (finger == 0) app.mouse(phase, at.x, at.y);
        else app.finger(finger, phase, at.x, at.y);
    }
    // Fills the sandwich with `count` fillings, none twice in a row.
    void fill(int count) {
        for (int i = 0; i < count; ++i) {
            // The index starts again at 0 on each call, so `fill(4)` followed by `fill(5)` lays
            // the first four kinds and then the first five, nine fillings in all.
            drag(SOLIDS[i % SOLIDS.size()]);
            // Lets the piece land before the next one is dropped, because a solid released during
            // a landing is thrown away and would spoil the count.
            app.frames(5);
        }
    }
    // Returns how many frames were run until the condition held. It is tested after a frame and
    // not before the first, so the smallest answer is 1. Running out of frames gives -1, which
    // fails the lower bounds and tolerances that callers put on the result.
    int framesUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            app.frames(1);
            if (done()) return i;
        }
        return -1;
    }
    void pause() { app.shown<app::TeaTimeTableViewMaking>()->interactivity()->dispatch("pause"); }

    // Declared first, so it is destroyed last: the fixture's hold on the manager is released while
    // the application still exists.
    AppHarness app;
    std::shared_ptr<MakingGameManager> gm;
    std::vector<std::string> added;
};

TEST_F(MakingSceneTest, DoneAtOnceLaysOneTopBreadAndASecondLaterSavesAnEmptySandwich) {
    EXPECT_EQ(gm->stack()->numOccupiedSlots(), 1);  // the bottom bread
    app.tapOn(*gm->doneButton());
    EXPECT_EQ(added, std::vector<std::string>{"ingredient_bread"});
    EXPECT_FALSE(gm->dragManager()->enabled());
    // 24 frames are 960 ms, just short of the second that the scene waits after Done. The two
    // frames further down bring it to 1040 ms and past the change.
    app.frames(24);
    EXPECT_EQ(app.currentSceneID(), MAKING);
    app.frames(2);
    EXPECT_EQ(app.currentSceneID(), FEEDING);
    // The top bread was signalled as added, yet breads do not count as ingredients.
    EXPECT_EQ(model()->numIngredients(), 0);
    // The saved list has to exist and be empty; a null pointer would mean that no sandwich was
    // saved at all.
    ASSERT_TRUE(model()->currentIngredientsUsed());
    EXPECT_TRUE(model()->currentIngredientsUsed()->empty());
}

TEST_F(MakingSceneTest, AThirteenthFillingVanishesUncountedAndTheSandwichClosesItself) {
    fill(12);
    ASSERT_EQ(gm->ingredientsUsed()->size(), 12u);
    // Twelve fillings are allowed and do not close the sandwich by themselves. Dragging goes off
    // only when one more is dropped.
    EXPECT_TRUE(gm->dragManager()->enabled());
    drag(SOLIDS[5]);
    EXPECT_EQ(gm->ingredientsUsed()->size(), 12u);
    // The bottom bread and twelve fillings make 13; the rejected piece takes no slot.
    EXPECT_EQ(gm->stack()->numOccupiedSlots(), 13);
    EXPECT_FALSE(gm->dragManager()->enabled());
    const auto before = added.size();
    // The size check makes sure that the bread is a new entry. It comes about a second after the
    // rejected drop, and the scene changes a second after that, so closing this way takes about
    // two seconds where Done takes one.
    const int breadAfter = framesUntil([&] { return added.size() > before + 0 && added.back() == "ingredient_bread"; });
    EXPECT_GE(breadAfter, 24);
    EXPECT_LE(breadAfter, 26);
    const int completeAfter = framesUntil([&] { return app.currentSceneID() == FEEDING; });
    EXPECT_GE(completeAfter, 24);
    EXPECT_LE(completeAfter, 26);
    EXPECT_EQ(model()->numIngredients(), 12);
    EXPECT_EQ(model()->currentIngredientsUsed()->size(), 12u);
}

TEST_F(MakingSceneTest, TwelveFillingsAndTheTopBreadFillFourteenSlotsAndLeaveTheFifteenth) {
    fill(12);
    app.tapOn(*gm->doneButton());
    app.frames(10);
    const auto& slots = gm->stack()->slots();
    // One bottom bread, twelve fillings and one top bread fill indices 0 to 13, so index 14 stays
    // free.
    EXPECT_EQ(gm->stack()->numOccupiedSlots(), 14);
    EXPECT_FALSE(slots[14].occupant);
}

TEST_F(MakingSceneTest, DonePressedSoonAfterAFullReportLaysOnlyOneTopBread) {
    fill(12);
    drag(SOLIDS[0]);
    // About 240 ms after the rejected drop, its own top bread is still some 760 ms away, so Done
    // gets in first. The 40 frames afterwards, 1600 ms, run past the moment when that delayed
    // bread was due and would show a second one.
    app.frames(5);
    app.tapOn(*gm->doneButton());
    app.frames(40);
    EXPECT_EQ(std::count(added.begin(), added.end(), "ingredient_bread"), 1);
}

TEST_F(MakingSceneTest, TheFifthFillingLightsDoneForGood) {
    fill(4);
    EXPECT_FALSE(gm->doneButton()->selected());
    fill(5);
    EXPECT_TRUE(gm->doneButton()->selected());
    // The pointer goes onto Done and off again, because a roll-out is what could take the
    // highlight away. The 30 frames leave time for it to happen.
    app.mouse(Phase::Move, 628, 378);
    app.frames(2);
    app.mouse(Phase::Move, 100, 300);
    app.frames(30);
    EXPECT_TRUE(gm->doneButton()->selected());
}

TEST_F(MakingSceneTest, ASolidDroppedWhileAPieceLandsVanishes) {
    drag(CHEESE);
    const auto from = pointOf(*item(LETTUCE));
    // The press and the move go into the same frame to save time: the lettuce is released two
    // frames, 80 ms, after the cheese, while the cheese is still landing.
    app.finger(2, Phase::Down, from.x, from.y);
    app.finger(2, Phase::Move, SANDWICH.x, SANDWICH.y);
    app.frames(1);
    app.finger(2, Phase::Up, SANDWICH.x, SANDWICH.y);
    app.frames(1);
    EXPECT_EQ(*gm->ingredientsUsed(), std::vector<std::string>{CHEESE});
    EXPECT_EQ(added, std::vector<std::string>{CHEESE});
    app.frames(10);
    // The bottom bread and the cheese. The lettuce has not been queued for later either.
    EXPECT_EQ(gm->stack()->numOccupiedSlots(), 2);
}

TEST_F(MakingSceneTest, OneDragAtATimeWhateverTheFingers) {
    const auto lettuce = pointOf(*item(LETTUCE));
    const auto cheese = pointOf(*item(CHEESE));
    app.finger(1, Phase::Down, lettuce.x, lettuce.y);
    app.frames(1);
    app.finger(2, Phase::Down, cheese.x, cheese.y);
    app.frames(1);
    // The mouse is tried as well as a second finger, since both must be refused while the first
    // finger holds the lettuce.
    app.mouse(Phase::Down, cheese.x, cheese.y);
    app.frames(1);
    EXPECT_EQ(gm->dragManager()->dragObjects().size(), 1u);
    EXPECT_FALSE(item(CHEESE)->taken());
}

// A sauce pours first: sploogeStart at once, its layer at the midpoint, growing.
TEST_F(MakingSceneTest, ASauceOnTheSandwichPoursAndItsLayerGrowsInAtTheMidpoint) {
    std::vector<std::string> started, completed;
    gm->sploogeStart.add([&](std::string label) { started.push_back(label); });
    gm->sploogeComplete.add([&](std::string label) { completed.push_back(label); });
    // Stays -1 if slot 1 is still empty when the signal comes, which tells a missing layer apart
    // from one that starts at scale 0. It has to be read inside the listener, as the layer grows
    // in later frames.
    double scaleWhenAdded = -1;
    gm->ingredientAddedSignal.add([&](std::string) {
        const auto& slots = gm->stack()->slots();
        scaleWhenAdded = slots[1].occupant ? slots[1].occupant->scaleY() : -1;
    });
    drag(KETCHUP, SANDWICH, 0);
    EXPECT_EQ(started, std::vector<std::string>{KETCHUP});
    // For a solid the label is signalled on the drop, but for a poured sauce it waits for the
    // midpoint.
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(gm->pours()[0]->active());
    const int midpointAfter = framesUntil([&] { return !added.empty(); });
    // The midpoint is due at 1625 ms, and one frame has already run inside `drag`. The tolerance
    // accepts 40 frames (1600 ms) or 41 (1640 ms) and rejects 39 and 42.
    EXPECT_NEAR(midpointAfter * 40, 1625, 45);
    EXPECT_EQ(scaleWhenAdded, 0);
    framesUntil([&] { return !completed.empty(); });
    EXPECT_EQ(completed, std::vector<std::string>{KETCHUP});
    EXPECT_FALSE(gm->pours()[0]->active());
}

TEST_F(MakingSceneTest, ASecondSauceDuringAPourGoesOnAtOnceAndMoves) {
    drag(KETCHUP);
    app.frames(5);
    drag(JAM);
    // The jam is in slot 1 at full height while the ketchup is still pouring. The ketchup has
    // reserved no slot, as its layer is only made at its midpoint.
    EXPECT_EQ(added, std::vector<std::string>{JAM});
    EXPECT_EQ(gm->stack()->slots()[1].occupant->scaleY(), 1);
}

TEST_F(MakingSceneTest, DonePressedBeforeAPoursMidpointLeavesTheSauceOut) {
    drag(KETCHUP);
    app.frames(5);
    app.tapOn(*gm->doneButton());
    // Done comes about 240 ms into the pour and the scene leaves a second later, at about 1240 ms.
    // That is before the 1625 ms midpoint, so the ketchup never becomes an ingredient.
    app.frames(30);
    EXPECT_EQ(app.currentSceneID(), FEEDING);
    EXPECT_TRUE(model()->currentIngredientsUsed()->empty());
}

// The pause overlay's dim layer covers Done, and a pour that spans the
// pause still lays its sauce.
TEST_F(MakingSceneTest, APourAcrossAPauseStillLaysItsSauceAndDoneIsCoveredMeanwhile) {
    drag(KETCHUP);
    app.frames(5);
    pause();
    app.frames(5);
    ASSERT_EQ(app.currentSceneID(), "TT_pause_scene");
    // The same spot as Done in the scene beneath. The overlay has to take the tap, so the manager
    // must not start closing.
    app.tap(628, 378);
    // Together with the frames before it, this carries the time since the drop to about 2 s, past
    // the 1625 ms midpoint, before the game is resumed.
    app.frames(40);
    EXPECT_FALSE(gm->closing());
    app.tapOn("resumeButton");
    app.frames(10);
    EXPECT_EQ(*gm->ingredientsUsed(), std::vector<std::string>{KETCHUP});
}

// Leaving mid-pour stops the sauce's own timer and the pour with the scene.
TEST_F(MakingSceneTest, GoingHomeMidPourLeavesNothingRunning) {
    drag(KETCHUP);
    app.frames(5);
    app.shown<app::TeaTimeTableViewMaking>()->interactivity()->dispatch("home");
    // 100 frames are 4 s, longer than the 2500 ms of a full pour, so a timer left behind would
    // have fired by now.
    app.frames(100);
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
    EXPECT_EQ(utils::SoundManager::countSoundsPlayingWithRef("sfx_ketchup_loop"), 0);
}

// ---- the stack ------------------------------------------------------------------------

TEST_F(MakingSceneTest, OneIngredientThriceInARowIsPlainMirroredPlainAndBreadsNeverMirror) {
    for (int i = 0; i < 3; ++i) {
        drag(CHEESE);
        app.frames(5);
    }
    app.tapOn(*gm->doneButton());
    app.frames(10);
    std::vector<double> scales;
    for (int i = 0; i < 5; ++i) scales.push_back(gm->stack()->slots()[i].occupant->scaleX());
    // From the bottom: bread 1, cheese 1, cheese -1, cheese 1, bread 1. The mirroring alternates
    // within a run of the same ingredient, so the third cheese is plain again.
    EXPECT_EQ(scales, (std::vector<double>{1, 1, -1, 1, 1}));
}

// The wobble's ticks run on the scheduler alone here, so no tween moves the
// pieces between the looks.
TEST_F(MakingSceneTest, ALandingOnThreePiecesDipsTheTopByFourAndTheMiddleByOneThenSpringsBack) {
    const auto& stack = gm->stack();
    // Puts a bare sprite on the stack with the snap type, without any dragging, so that the only
    // movement left to measure is the wobble.
    const auto addSnapped = [&](const std::string& label) {
        auto piece = std::make_shared<runtime::Sprite>();
        gm->dragManager()->addChild(piece);
        stack->addIngredient(piece, SandwichStackManager::INGREDIENT_TWEEN_TYPE_SNAP, true, label);
        app.frames(1);
    };
    addSnapped("a");
    // Gives the first landing time to settle, so that the next one finds the lower pieces at rest.
    app.frames(40);
    addSnapped("b");
    const auto& slots = stack->slots();
    const auto tick = [&] {
        app.context.clock().advance(SandwichStackManager::WOBBLE_TICK_MS);
        runtime::Context::current().scheduler().runDue();
    };
    tick();
    EXPECT_EQ(slots[2].occupant->y(), slots[2].location.y + 4);
    // The dip moves down one piece per tick and weakens on its way: 4 for the top piece on the
    // first tick, 1 for the middle piece on the second, while the bread at the bottom still rests.
    EXPECT_EQ(slots[1].occupant->y(), slots[1].location.y);
    tick();
    EXPECT_EQ(slots[1].occupant->y(), slots[1].location.y + 1);
    EXPECT_EQ(slots[0].occupant->y(), slots[0].location.y);
    app.frames(30);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(slots[i].occupant->y(), slots[i].location.y) << i;
}

TEST_F(MakingSceneTest, ThePictureIsTheSurfaceFromItsOriginTransparentWhereTheStackIsEmpty) {
    const auto picture = gm->stack()->sandwichBitmapData();
    const auto& surface = *gm->stack()->surface();
    // A fractional width or height is rounded up, so the last partly covered column or row is kept
    // in the picture.
    EXPECT_EQ(picture->width(), int(std::ceil(surface.width())));
    EXPECT_EQ(picture->height(), int(std::ceil(surface.height())));
    const auto bread = gm->stack()->slots()[0].location;
    // The shift leaves only the alpha byte: 0 is fully transparent and 0xFF fully opaque.
    EXPECT_EQ(picture->getPixel32(10, 10) >> 24, 0u);
    EXPECT_EQ(picture->getPixel32(int(bread.x), int(bread.y)) >> 24, 0xFFu);
    // Each call makes a picture of its own. The first is still held here, so the second cannot get
    // the same address by chance.
    EXPECT_NE(picture, gm->stack()->sandwichBitmapData());
}

// ---- the pour ---------------------------------------------------------------------------

TEST_F(MakingSceneTest, APourDropsElevenToTwentyEightWithOneMidpointAndOneEndAndReusesItsEmitter) {
    auto& pourManager = *gm->pours()[0];
    const auto emitter = pourManager.emitter();
    const runtime::Rectangle sandwichTop{250, 300, 200, 10};
    // Two draws near the ends of the random range reach the fewest and the most particles, 11 and
    // 28. Both rounds use the same manager, so the second also shows that a finished pour can be
    // started again.
    for (double draw : {0.01, 0.999}) {
        app.context.context().setRandom(std::make_shared<runtime::ScriptedRandom>(std::vector<double>{draw}));
        // The callbacks note the time since this start, so both rounds can be checked against the
        // same numbers.
        const auto start = app.context.clock().nowMs();
        std::vector<int64_t> midpoints, ends;
        pourManager.init({360, 100}, 0xFFDE4B43, 0xC33831, sandwichTop, nullptr,
                         [&](auto) { midpoints.push_back(app.context.clock().nowMs() - start); },
                         [&](auto) { ends.push_back(app.context.clock().nowMs() - start); });
        EXPECT_EQ(emitter->totalParticles(), draw < 0.5 ? 11 : 28);
        EXPECT_TRUE(pourManager.active());
        for (int i = 0; i < 70; ++i) {
            app.frames(1);
            // No drop may be seen below the lower edge of the sandwich top, 300 + 10 = 310.
            for (const auto& drop : emitter->particles()) ASSERT_LE(drop.y, sandwichTop.y + sandwichTop.height);
            // The first round stops at its end, so the next `init` follows directly. The second
            // runs all 70 frames, 2800 ms, which leaves time after the 2500 ms end for a wrong
            // second callback to show up.
            if (!ends.empty() && draw < 0.5) break;
        }
        ASSERT_EQ(midpoints.size(), 1u);
        EXPECT_GE(midpoints[0], 1625);
        // The midpoint has to fall on the first frame at or after 1625 ms, which is less than one
        // frame late.
        EXPECT_LT(midpoints[0], 1625 + 40);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NEAR(double(ends[0]), 2500, 40);
        EXPECT_FALSE(pourManager.active());
        EXPECT_EQ(pourManager.emitter(), emitter);
    }
}

// ---- the shelf and the selection ---------------------------------------------------------

TEST_F(MakingSceneTest, AShelfItemShowsFullOverUsedAndOverUsed) {
    const auto lettuce = item(LETTUCE);
    EXPECT_EQ(lettuce->skin()->currentLabel(), "full");
    lettuce->select();
    EXPECT_EQ(lettuce->skin()->currentLabel(), "over");
    // Takes the highlight off again so that the drag shows the plain "used" state. The label
    // combines two facts, highlighted or not and used or not, which gives four states.
    lettuce->unselect();
    drag(LETTUCE);
    EXPECT_EQ(lettuce->skin()->currentLabel(), "used");
    // The burst rises from the item, half its height up, whatever the letterbox.
    EXPECT_DOUBLE_EQ(gm->burstEmitter()->x(), lettuce->x());
    EXPECT_DOUBLE_EQ(gm->burstEmitter()->y(), lettuce->y() - lettuce->skin()->height() / 2);
    lettuce->select();
    EXPECT_EQ(lettuce->skin()->currentLabel(), "over_used");
    // A used solid stays visible and reachable by keyboard, because it can be taken again.
    EXPECT_TRUE(lettuce->visible());
    EXPECT_TRUE(lettuce->tabEnabled());
}

TEST_F(MakingSceneTest, ASauceBottleIsOffTheShelfWhileOutAndGrowsBackInAFifthOfASecond) {
    const auto bottle = item(KETCHUP)->skin();
    const auto from = pointOf(*item(KETCHUP));
    app.finger(1, Phase::Down, from.x, from.y);
    app.frames(1);
    app.finger(1, Phase::Move, 600, 280);
    app.frames(1);
    EXPECT_FALSE(bottle->visible());
    app.finger(1, Phase::Up, 600, 280);
    app.frames(1);
    EXPECT_TRUE(bottle->visible());
    EXPECT_LT(bottle->scaleX(), 1);
    // Five frames are the 200 ms that the bottle needs to grow back. The frame already run after
    // the release caught it while it was still small.
    app.frames(5);
    EXPECT_EQ(bottle->scaleX(), 1);
    EXPECT_TRUE(added.empty());
}

// Inherits the constructors and makes `selectNeighbour` callable from the test, which can then
// pass ids that no neighbour link would give.
struct OpenShelf : app::ShelfItemSpawnerManager {
    using ShelfItemSpawnerManager::ShelfItemSpawnerManager;
    using BixnunaSelectablesSelectionManager::selectNeighbour;
};

TEST_F(MakingSceneTest, NeighboursLeadFromDoneToMelonAndBackAndIdsOutsideTheListChangeNothing) {
    const auto skin = runtime::AssetLibrary::builtIn().newClip("TTMakingSceneSkin2");
    const auto assets = std::make_shared<cranix::AssetProvider>(runtime::AssetLibrary::builtIn());
    const auto drags = app::DeviceDragDropManager::make<app::MakingGameClickStickManager>(skin);
    const auto done = utils::ClipButton::make<app::SelectableClipButton>(skin->getChildByName("buttonDone_10x0x0x0"));
    // A shelf over its own fresh clip, apart from the one in the running scene, so changing its
    // selection does not disturb that scene.
    OpenShelf shelf(skin, drags, assets, done);
    ASSERT_EQ(shelf.selectables().size(), 11u);
    EXPECT_EQ(shelf.selectables().back(), done);
    shelf.highlightDone();
    shelf.selectNeighbour(done->neighbourIDAt("north"));
    ASSERT_EQ(shelf.currentSelectable(), shelf.selectables()[9]);
    EXPECT_EQ(std::dynamic_pointer_cast<app::TeatimeDraggableObjectSpawner>(shelf.currentSelectable())->labelRef(), MELON);
    EXPECT_FALSE(done->selected());
    // Ids count from 1 while the list counts from 0: melon at index 9 has id 10, and Done at index
    // 10 has id 11.
    EXPECT_EQ(shelf.currentSelectable()->neighbourIDAt("south"), 11);
    EXPECT_EQ(done->neighbourIDAt("up"), -1);
    // 0 and 12 lie just outside the valid ids 1 to 11, and -1 is what a direction without a
    // neighbour gives. All three must leave both the current item and its highlight as they were.
    for (int id : {0, -1, 12}) {
        shelf.selectNeighbour(id);
        EXPECT_EQ(shelf.currentSelectable(), shelf.selectables()[9]) << id;
        EXPECT_TRUE(shelf.selectables()[9]->selected()) << id;
    }
    shelf.destroy();
    drags->destroy();
}

// ---- the sound --------------------------------------------------------------------------

class MakingAudioTest : public MakingSceneTest {
protected:
    std::shared_ptr<app::TeatimeTableMakingAudioController> audio() {
        return std::dynamic_pointer_cast<app::TeatimeTableMakingAudioController>(
            app.shown<app::TeaTimeTableViewMaking>()->audioController());
    }
    static int playing(const std::string& id) { return utils::SoundManager::countSoundsPlayingWithRef(id); }
};

TEST_F(MakingAudioTest, APickUpDuringTheIntroLeavesOutTheInstructions) {
    ASSERT_EQ(playing("teatime_making_intro"), 1);
    const auto from = pointOf(*item(LETTUCE));
    app.finger(1, Phase::Down, from.x, from.y);
    app.frames(1);
    EXPECT_EQ(playing("sfx_lettuce_pickup"), 1);
    // 150 frames are 6 s. The check is made after each frame, as a sound that started and ended in
    // between would be missed by a single look at the end.
    for (int i = 0; i < 150; ++i) {
        app.frames(1);
        ASSERT_EQ(playing("teatime_making_instruction_single_01"), 0);
    }
}

TEST_F(MakingAudioTest, TheIngredientWordFollowsTheLabelAndTheTopBreadIsBread) {
    drag(MELON);
    // The word is the part of the label after "ingredient_": "melon" here, and "bread" for the top
    // bread further down.
    EXPECT_EQ(audio()->currentWord(), "melon");
    EXPECT_EQ(playing("sfx_melon_apply"), 1);
    app.frames(5);
    app.tapOn(*gm->doneButton());
    EXPECT_EQ(audio()->currentWord(), "bread");
    EXPECT_EQ(playing("sfx_sandwich_complete"), 1);
}

TEST_F(MakingAudioTest, TheFirstIdlePromptLightsDone) {
    EXPECT_FALSE(gm->doneButton()->selected());
    // Waits up to 24 s, which covers the 20 s idle time, and stops on the frame where the prompt
    // starts. No filling has been laid, so the prompt alone must light Done.
    for (int i = 0; i < 600 && playing(app::TeatimeTableMakingAudioController::DONE_PROMPT) == 0; ++i) app.frames(1);
    ASSERT_EQ(playing(app::TeatimeTableMakingAudioController::DONE_PROMPT), 1);
    EXPECT_TRUE(gm->doneButton()->selected());
}

// A pick-up restarts the 20 s idle timer; a drop off the sandwich 10 s later does not.
TEST_F(MakingAudioTest, ADropOffTheSandwichLeavesTheIdleTimerAlone) {
    const auto from = pointOf(*item(LETTUCE));
    app.finger(1, Phase::Down, from.x, from.y);
    app.frames(1);
    app.frames(250);
    app.finger(1, Phase::Move, 600, 280);
    app.frames(1);
    app.finger(1, Phase::Up, 600, 280);
    app.frames(1);
    EXPECT_EQ(playing("Ingredient_Dropped_SFX"), 1);
    int frames = 0;
    while (frames < 400 && playing(app::TeatimeTableMakingAudioController::DONE_PROMPT) == 0) {
        app.frames(1);
        ++frames;
    }
    // 252 frames passed between the pick-up and the release, so the prompt is due about 248 frames
    // later: (248 + 252) * 40 = 20000. If the drop restarted the timer, the loop would stop at 400
    // frames and give 26080.
    EXPECT_NEAR((frames + 252) * 40, 20000, 80);
}

TEST_F(MakingAudioTest, APoursEndStopsItsOwnSaucesLoopAfterAnotherPickUp) {
    drag(JAM);
    EXPECT_EQ(playing("sfx_jam_loop"), 1);
    app.frames(5);
    const auto from = pointOf(*item(CHEESE));
    app.finger(2, Phase::Down, from.x, from.y);
    app.frames(1);
    EXPECT_EQ(audio()->currentWord(), "cheese");
    // 2800 ms outlast the 2500 ms pour. By its end the current word is "cheese", so the loop has
    // to be stopped by the name of the sauce that was poured.
    app.frames(70);
    EXPECT_EQ(playing("sfx_jam_loop"), 0);
}

// The whole game as the committed script plays it: Bix gets three sweet
// fillings (all his favourites), Nuna two savoury ones of five.
TEST(TeatimeTableScript, AWholeGameReplaysWithBixDelightedAndNunaDisappointed) {
    AppHarness app;
    std::vector<std::string> reactions;
    // The verbosity, filter and sink are global, so they are saved here and put back before the
    // first expectation. A failed assertion then cannot leave them changed, nor leave a sink that
    // refers to the local `reactions`.
    const bool wasVerbose = utils::Debug::isVerbose();
    const int filter = utils::Debug::loggingFilter();
    utils::Debug::setIsVerbose(true);
    utils::Debug::setLoggingFilter(0);
    const auto previous = utils::Debug::setSink([&](std::string_view line) {
        std::string packed;
        for (char c : line)
            if (c != ' ') packed += c;
        if (packed.find("numPreferredIngredsUsed") != std::string::npos) reactions.push_back(packed);
    });
    const auto failures = app.replay(AppHarness::fixture("replay/teatime-table.txt"), 1);
    utils::Debug::setSink(previous);
    utils::Debug::setIsVerbose(wasVerbose);
    utils::Debug::setLoggingFilter(filter);
    EXPECT_EQ(failures, std::vector<std::string>{});
    // Must stop the test here, because `front` and `back` on an empty vector are undefined.
    ASSERT_FALSE(reactions.empty());
    EXPECT_NE(reactions.front().find("numPreferredIngredsUsed=3_numIngredients=3ratio=1"), std::string::npos)
        << reactions.front();
    // The first line belongs to Bix with 3 / 3 = 1 and the last to Nuna with 2 / 5 = 0.4. Lines in
    // between are not looked at.
    EXPECT_NE(reactions.back().find("numPreferredIngredsUsed=2_numIngredients=5ratio=0.4"), std::string::npos)
        << reactions.back();
}

}  // namespace
}  // namespace apptest
