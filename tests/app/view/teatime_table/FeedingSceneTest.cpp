/*
 * Drives the real application through the tea-time feeding scene: choosing a friend, making a
 * sandwich, eating it, and what follows. feed() goes through the making scene and returns once the
 * friend is about to eat; watchTheVisit() then steps the meal frame by frame and records its
 * states, crumbs and reactions. The game model carries the sandwich and the list of fed friends
 * from scene to scene, while the view and its manager are looked up in the scene on show. The bite
 * tests move the eating mask by hand and count the pixels that remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/AppHarness.h"
#include "app/view/teatime_table/TeatimeScreens.h"
#include "app/model/BixNunaConfig.h"
#include "app/utils/particles/CrumbsEmitter.h"
#include "app/view/common/CommonUIFactory.h"
#include "app/view/teatime_table/TeaTimeTableViewFeeding.h"
#include "app/view/teatime_table/TeaTimeTableViewMaking.h"
#include "app/view/teatime_table/components/MakingGameManager.h"
#include "app/view/teatime_table/components/SandwichStackManager.h"
#include "app/view/teatime_table/components/drag_drop/MakingGameClickStickManager.h"
#include "cranix/synapta/AssetProvider.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/Bitmap.h"
#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "app/view/teatime_table/TeatimeTableGameModel.h"
#include "app/view/teatime_table/components/FeedingGameManager.h"
#include "app/view/teatime_table/components/TeatimeTableFeedingAudioController.h"
#include "cranix/audio/TimeoutManager.h"
#include "app/view/teatime_table/components/character_animation/TeatimeTableCharacterController.h"
#include "cranix/scene/AbstractSceneManagerScene.h"
#include "cranix/scene/NavigationTable.h"
#include "cranix/scene/SceneSignals.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/StageRenderer.h"
#include "runtime/xml/XmlElement.h"
#include "utils/sound/SoundManager.h"

namespace apptest {
namespace {

using app::FeedingGameManager;
using app::TeatimeTableGameModel;
using runtime::KeyboardEvent;
using SM = utils::SoundManager;
using State = FeedingGameManager::State;

constexpr const char* FEEDING = "TT_game_scene_feeding";
constexpr const char* MAKING = "TT_game_scene_making";

// The stack class of a filling on the shelf.
std::string stackClassOf(const std::string& filling) {
    // A label that is not in the table gives an empty string.
    for (const auto& each : app::TeatimeTableDefinitions::INGREDIENTS)
        if (each.shelfLabel == filling) return each.stackClass;
    return {};
}

// The feeding scene of the real application, reached from the hub.
class FeedingSceneTest : public ::testing::Test {
protected:
    // A failed assertion in SetUp() keeps the test body from running, so the tests can take the
    // feeding scene for granted.
    void SetUp() override {
        reachTeatimeFeeding(app);
        ASSERT_EQ(app.currentSceneID(), FEEDING);
    }
    std::shared_ptr<app::TeaTimeTableViewFeeding> view() { return app.shown<app::TeaTimeTableViewFeeding>(); }
    // Works while the feeding scene is on show. A test that goes on past a scene change keeps the
    // returned pointer instead of calling this again.
    std::shared_ptr<FeedingGameManager> manager() { return view()->manager(); }
    // Reached through the application's config and not through a view, so it can be read in
    // whichever scene is showing.
    std::shared_ptr<TeatimeTableGameModel> model() {
        const auto config = std::dynamic_pointer_cast<app::BixNunaConfig>(app::CommonUIFactory::config);
        return std::dynamic_pointer_cast<TeatimeTableGameModel>(config->getGameModel("GAME_TEATIME_TABLE"));
    }
    void navigateBy(const std::string& signal) {
        const auto game = app.shown<app::GameSceneView>();
        const auto node = game->ownNavigationTable()->getNavigationNode(signal);
        const auto scene = std::dynamic_pointer_cast<cranix::AbstractSceneManagerScene>(app.manager()->currentScene());
        scene->signals->sceneNavigationSignal->dispatch(node);
    }
    // Chooses a friend and comes back with a sandwich of these fillings,
    // stacked in the making scene and pictured as it leaves.
    std::shared_ptr<runtime::BitmapData> feed(const char* who, std::vector<std::string> fillings) {
        // Any name other than "bix" chooses Nuna.
        app.tapOn(who == std::string("bix") ? "charBix" : "charNuna");
        runUntil([&] { return app.currentSceneID() == MAKING; });
        app.frames(5);  // the bottom bread
        const auto making = app.shown<app::TeaTimeTableViewMaking>()->manager();
        cranix::AssetProvider assets(runtime::AssetLibrary::builtIn());
        for (const auto& filling : fillings) {
            auto piece = assets.getClass(stackClassOf(filling));
            making->dragManager()->addChild(piece);
            making->stack()->addIngredient(piece, app::SandwichStackManager::INGREDIENT_TWEEN_TYPE_SNAP, true, filling);
            app.frames(1);
        }
        // Slot 1 lies above slot 0 and y grows downwards, so the difference is positive. It is
        // read while the making scene is still there, and the bite test later compares it with the
        // height of each band.
        slotSpacing = making->stack()->slots()[0].location.y - making->stack()->slots()[1].location.y;
        // Counted before end() runs, so the 1 stands for the top bread that is still to come.
        const int slots = making->stack()->numOccupiedSlots() + 1;
        making->end();  // the top bread; the scene leaves with the picture a second later
        runUntil([&] { return app.currentSceneID() != MAKING; });
        // The caller gets this same picture, so it can still examine it after the model has let go
        // of it. Saving it again below replaces the list of fillings, which is moved from there
        // and must not be used afterwards.
        const auto picture = model()->sandwichBitmapData();
        // The fillings laid here went past the shelf, so the scene did not list them.
        model()->saveSandwichData(picture, slots, std::make_shared<std::vector<std::string>>(std::move(fillings)));
        EXPECT_EQ(app.currentSceneID(), FEEDING);
        return picture;
    }
    // Steps one frame at a time, up to limit frames. The condition is asked once more at the end,
    // so it must give the same answer when repeated. A timeout records a failure but returns from
    // this helper alone, so the caller carries on.
    template <class Done>
    void runUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) app.frames(1);
        ASSERT_TRUE(done());
    }
    // The states of one eating visit, each once in the order entered, and
    // what came with them.
    struct Visit {
        std::vector<State> states;
        // Sum of the frame-to-frame rises in the number of live particles; crumbs that vanish are
        // not subtracted.
        int crumbs = 0;
        std::vector<std::string> reactions;
        bool idleTimerRanWhileEating = false;
    };
    // The timer belongs to the feeding view's audio controller, so it can be asked for while that
    // scene is on show.
    std::shared_ptr<cranix::TimeoutManager> idleTimer() {
        const auto audio = std::dynamic_pointer_cast<app::TeatimeTableFeedingAudioController>(view()->audioController());
        return audio ? audio->getTimeoutManager() : nullptr;
    }
    // Keeps a screenshot of the middle of the meal and of the reaction.
    Visit watchTheVisit(const std::string& shotPrefix = {}) {
        Visit visit;
        int eatingFrames = 0, reactingFrames = 0;
        // Held for the whole visit, because the scene may change during the last frame and
        // manager() would then no longer find it.
        auto gm = manager();
        gm->characterReactingSignal->add([&](std::string, std::string reaction) { visit.reactions.push_back(reaction); });
        // Ends when the friend is done and the game waits, when the scene changes, or after 1200
        // frames.
        for (int i = 0; i < 1200 && app.currentSceneID() == FEEDING; ++i) {
            // The state is noted before the check for WAITING, so a finished visit has WAITING as
            // its last entry. A state that begins and ends within a single frame is not seen.
            if (visit.states.empty() || visit.states.back() != gm->state()) visit.states.push_back(gm->state());
            if (gm->state() == State::WAITING) break;
            const bool eating = gm->state() == State::GRAB_SANDWICH || gm->state() == State::EATING;
            if (eating && idleTimer()->timerRunning()) visit.idleTimerRanWhileEating = true;
            const auto before = gm->crumbs()->particles().size();
            app.frames(1);
            const auto after = gm->crumbs()->particles().size();
            if (after > before) visit.crumbs += int(after - before);
            if (shotPrefix.empty()) continue;
            // The counter goes up only in frames that end in EATING, and it equals 8 once, so one
            // picture is written. The reaction picture below works the same way with its 30th
            // frame.
            if (gm->state() == State::EATING && ++eatingFrames == 8) {
                EXPECT_TRUE(runtime::StageRenderer::writePng(app.loop.stage(), shotPrefix + "-eating.png"));
            }
            if (gm->state() == State::REACTING && ++reactingFrames == 30) {
                EXPECT_TRUE(runtime::StageRenderer::writePng(app.loop.stage(), shotPrefix + "-reaction.png"));
            }
        }
        return visit;
    }

    AppHarness app;
    double slotSpacing = 0;  // of the last sandwich's stack
};

TEST_F(FeedingSceneTest, AFirstVisitLetsBothFriendsTakeInputAndPlaysTheIntro) {
    const auto gm = manager();
    ASSERT_TRUE(gm);
    // A visit without a sandwich starts in WAITING, whereas one that follows feed() starts in
    // GRAB_SANDWICH and plays no intro.
    EXPECT_EQ(gm->state(), State::WAITING);
    EXPECT_TRUE(gm->controller("bix")->isInteractable());
    EXPECT_TRUE(gm->controller("nuna")->isInteractable());
    EXPECT_EQ(SM::countSoundsPlayingWithRef("teatime_feeding_intro"), 1);
    EXPECT_EQ(SM::countSoundsPlayingWithRef("bixtime_table_music"), 1);
}

TEST_F(FeedingSceneTest, TheLaterOfTwoQuickTapsIsChosenAndTheFirstGoesBackToIdle) {
    std::vector<std::string> interactions;
    view()->interactivity()->add([&](std::string value) { interactions.push_back(value); });
    app.tapOn("charBix");
    app.tapOn("charNuna");
    app.tapOn("charNuna");
    EXPECT_EQ(model()->selectedCharacter(), "nuna");
    // One entry comes from Bix and one from Nuna's first tap.
    EXPECT_EQ(interactions, (std::vector<std::string>{"interaction_1", "interaction_1"}))
        << "a second tap on the same friend does nothing";
    const auto gm = manager();
    const auto nuna = gm->controller("nuna");
    const auto bix = gm->controller("bix");
    std::string bixBeforeLeaving, nunaBeforeLeaving;
    // Notes both animations on each frame spent in the feeding scene. The scene check comes first,
    // so the strings keep the values from the last frame before the change.
    runUntil([&] {
        if (app.currentSceneID() != FEEDING) return true;
        bixBeforeLeaving = bix->currentAnimRef();
        nunaBeforeLeaving = nuna->currentAnimRef();
        return false;
    });
    EXPECT_EQ(app.currentSceneID(), MAKING);
    EXPECT_EQ(bixBeforeLeaving, "idle");
    EXPECT_EQ(nunaBeforeLeaving, "hitState") << "making follows the end of Nuna's hitState";
}

TEST_F(FeedingSceneTest, AnEatingVisitRunsFromTheGrabToWaitingWithCrumbsAndTwoReactions) {
    const auto& sweet = app::TeatimeTableDefinitions::INGREDIENTS_SWEET;
    feed("bix", {sweet[0], sweet[1]});
    const auto gm = manager();
    EXPECT_EQ(gm->state(), State::GRAB_SANDWICH);
    EXPECT_FALSE(gm->controller("bix")->isInteractable());
    EXPECT_FALSE(gm->controller("nuna")->isInteractable());
    EXPECT_EQ(SM::countSoundsPlayingWithRef("teatime_feeding_intro"), 0) << "no intro when a friend comes to eat";
    const auto mask = gm->eatingMask();
    EXPECT_EQ(mask->currentLabel(), "label_3");
    // Each step of the mask to its next frame is one bite. This has to be read before the visit is
    // watched, since eating moves the mask to its end.
    const int bites = mask->totalFrames() - mask->currentFrame();

    const auto visit = watchTheVisit("tt-feeding-bix");
    EXPECT_EQ(visit.states, (std::vector<State>{State::GRAB_SANDWICH, State::EATING, State::PRE_REACTING,
                                                State::REACTING, State::PLATE_RETURN, State::WAITING}));
    EXPECT_EQ(visit.crumbs, bites) << "one crumb per bite";
    EXPECT_EQ(visit.reactions, (std::vector<std::string>{"reallyHappy", "reallyHappy"}));
    EXPECT_EQ(model()->sandwichBitmapData(), nullptr);
    // Just one of the two friends has eaten, so the game goes back to waiting instead of leaving
    // for the outro.
    EXPECT_FALSE(model()->bothCharsFed());
    EXPECT_TRUE(gm->controller("bix")->isInteractable());
}

// What of the sandwich shows: its opaque pixels, in the picture's own pixels.
struct Shown {
    int pixels = 0;
    // Starting from the far ends lets the first opaque pixel set all four edges. With no such
    // pixel the values stay as they are, so pixels must be checked before the edges mean anything.
    // The right and bottom edges are inclusive.
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
};

Shown opaqueIn(const runtime::BitmapData& picture) {
    Shown shown;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Pixels less than half opaque are skipped, so soft edges do not blur the measured
            // outline: an alpha of 0x7F is left out and 0x80 counts.
            if ((picture.getPixel32(x, y) >> 24) < 0x80) continue;
            ++shown.pixels;
            shown.top = std::min(shown.top, y);
            shown.bottom = std::max(shown.bottom, y);
            shown.left = std::min(shown.left, x);
            shown.right = std::max(shown.right, x);
        }
    return shown;
}

// The sandwich through the eating mask, drawn back onto the picture's pixels.
Shown shownThroughTheMask(const runtime::DisplayObjectContainer& sandwich, const runtime::Bitmap& image) {
    const auto& picture = *image.bitmapData();
    // Starts fully transparent, so whatever the mask hides stays uncounted.
    runtime::BitmapData drawn(picture.width(), picture.height(), true, 0);
    runtime::BitmapDrawOptions onThePicture;
    // Undoes the image's offset inside the sandwich. An image at (-60, -80), for instance, is
    // drawn with its corner at (0, 0), so rows and columns match those of the original picture and
    // the two results can be compared directly.
    onThePicture.matrix = runtime::Matrix::translation(-image.x(), -image.y());
    drawn.draw(sandwich, onThePicture);
    return opaqueIn(drawn);
}

// A sandwich of this many fillings, none twice in a row, sauces among them.
class SandwichBitesTest : public FeedingSceneTest, public ::testing::WithParamInterface<int> {
protected:
    static std::vector<std::string> fillings(int count) {
        std::vector<std::string> made;
        const auto& all = app::TeatimeTableDefinitions::INGREDIENTS;
        // Takes the table in order and starts again from its top when count exceeds its length. A
        // count of 0 gives a sandwich of bread alone.
        for (int i = 0; i < count; ++i) made.push_back(all[size_t(i) % all.size()].shelfLabel);
        return made;
    }
};

TEST_P(SandwichBitesTest, TheSandwichFillsThePlateAndEachBiteTakesOneBandOfIt) {
    const int count = GetParam();
    const auto picture = feed("bix", fillings(count));
    const auto gm = manager();
    const auto mask = gm->eatingMask();
    auto* sandwich = mask->parent();
    ASSERT_TRUE(sandwich);
    const auto image = std::dynamic_pointer_cast<runtime::Bitmap>(sandwich->getChildAt(0));
    ASSERT_TRUE(image);
    const Shown whole = opaqueIn(*picture);

    // On the plate: most of its width, centred, its bottom on the plate.
    auto* plate = sandwich->parent();
    // Keeps the sandwich alive while it is off the plate, since parent() gave a plain pointer that
    // owns nothing.
    const auto held = plate->getChildAt(plate->getChildIndex(sandwich));
    plate->removeChild(sandwich);
    // Measured without the sandwich, which would otherwise widen the bounds it is being compared
    // with.
    const auto plateBounds = plate->getBounds(plate);
    plate->addChild(held);
    // Adding these offsets turns a pixel position in the picture into a position on the plate.
    const double toPlateX = image->x() + sandwich->x(), toPlateY = image->y() + sandwich->y();
    // Both edges are inclusive, hence the 1: columns 10 to 109 make a width of 100.
    const double width = whole.right + 1 - whole.left;
    EXPECT_GT(width / plateBounds.width, 0.8);
    EXPECT_LT(width / plateBounds.width, 0.95);
    EXPECT_NEAR(whole.left + width / 2 + toPlateX, plateBounds.x + plateBounds.width / 2, 2);
    // The lowest opaque row has to fall in the lower half of the plate without reaching its bottom
    // edge.
    EXPECT_GT(whole.bottom + toPlateY, plateBounds.y + plateBounds.height / 2);
    EXPECT_LT(whole.bottom + toPlateY, plateBounds.y + plateBounds.height);

    // Before the first bite the whole sandwich shows; every bite eats some of
    // it; each label's frame cuts one slot lower than the one before; nothing
    // is left after the last.
    Shown before = shownThroughTheMask(*sandwich, *image);
    EXPECT_EQ(before.pixels, whole.pixels);
    EXPECT_EQ(before.top, whole.top);
    // Negative until the first labelled frame has been measured; that frame sets the reference and
    // is not compared with anything.
    int labelTop = -1;
    for (int frame = mask->currentFrame() + 1; frame <= mask->totalFrames(); ++frame) {
        // Moves the mask directly without running the application, so the game's own eating does
        // not advance in between.
        mask->gotoAndStop(frame);
        const Shown now = shownThroughTheMask(*sandwich, *image);
        EXPECT_LT(now.pixels, before.pixels) << "the bite into frame " << frame << " of " << count << " fillings";
        // True when the frame's own label starts with "label_". Frames between labels must still
        // take something away, but their cut is not held to the slot spacing.
        if (mask->currentFrameLabel().rfind("label_", 0) == 0) {
            if (labelTop >= 0) {
                EXPECT_NEAR(now.top - labelTop, slotSpacing, 1) << "frame " << frame;
            }
            labelTop = now.top;
        }
        before = now;
    }
    EXPECT_EQ(before.pixels, 0);
}

// Bread alone, a small sandwich and a tall one.
INSTANTIATE_TEST_SUITE_P(Fillings, SandwichBitesTest, ::testing::Values(0, 3, 12));

// The idle prompt waits while a friend eats and comes back with the last
// bite; the eating loop is stopped before the finishing sound starts.
TEST_F(FeedingSceneTest, NoIdlePromptWhileEatingAndTheLoopStopsBeforeTheFinish) {
    feed("nuna", {app::TeatimeTableDefinitions::INGREDIENTS_SAVOURY[0]});
    const auto gm = manager();
    runUntil([&] { return gm->state() == State::EATING; });
    EXPECT_EQ(SM::countSoundsPlayingWithRef("sfx_nuna_eating_loop"), 1);
    // The -1 values match neither expected count, so the test fails if the signal never fires.
    int loopsAtTheFinish = -1, finishes = -1;
    bool timerAtTheFinish = false;
    // Sampled at the moment eating ends. Once the visit is over, a loop count of 0 would no longer
    // tell whether the loop stopped before the finishing sound began.
    gm->eatingEndedSignal->add([&](std::string) {
        loopsAtTheFinish = SM::countSoundsPlayingWithRef("sfx_nuna_eating_loop");
        finishes = SM::countSoundsPlayingWithRef("SS_Nuna_gulp");
        timerAtTheFinish = idleTimer()->timerRunning();
    });
    // Picks up the visit in the middle, as the friend is already eating.
    const auto visit = watchTheVisit();
    EXPECT_FALSE(visit.idleTimerRanWhileEating);
    EXPECT_TRUE(timerAtTheFinish) << "the end of eating restarts the idle timer";
    EXPECT_EQ(loopsAtTheFinish, 0);
    EXPECT_EQ(finishes, 1);
}

TEST_F(FeedingSceneTest, FeedingBothFriendsLeadsToTheOutroWithTheModelReset) {
    feed("bix", {});
    watchTheVisit();
    ASSERT_EQ(app.currentSceneID(), FEEDING);
    feed("nuna", {app::TeatimeTableDefinitions::INGREDIENTS_SAVOURY[0]});
    bool resetBeforeLeaving = false;
    // Fetched after the second feed(), which has gone through the making scene and back, so that
    // the listener sits on the scene about to be left.
    const auto scene = std::dynamic_pointer_cast<cranix::AbstractSceneManagerScene>(app.manager()->currentScene());
    scene->signals->sceneNavigationSignal->add([&](const runtime::XmlElement&) {
        // Read while the navigation is being sent. The check after the scene change could not tell
        // whether the reset came before or after leaving.
        resetBeforeLeaving = model()->fedCharacters().empty();
    });
    // Twice the usual limit, as it has to cover the whole meal and the reactions after it.
    runUntil([&] { return app.currentSceneID() != FEEDING; }, 1200);
    EXPECT_EQ(app.currentSceneID(), "TT_outro_scene");
    EXPECT_TRUE(resetBeforeLeaving);
    EXPECT_TRUE(model()->fedCharacters().empty());
    // The reset empties the list of fed friends but leaves the last choice in place.
    EXPECT_EQ(model()->selectedCharacter(), "nuna");
}

TEST_F(FeedingSceneTest, APauseFreezesTheMealAndHomeDiscardsTheSandwich) {
    const auto picture = feed("nuna", {});
    // Both pointers are taken before the pause, because the pause scene then becomes the current
    // one and view() would not find the feeding scene.
    const auto feeding = view();
    const auto gm = manager();
    runUntil([&] { return gm->state() == State::EATING; });
    feeding->interactivity()->dispatch("pause");
    ASSERT_EQ(app.currentSceneID(), "TT_pause_scene");
    const int maskFrame = gm->eatingMask()->currentFrame();
    const auto nunaAnim = gm->controller("nuna")->currentAnim();
    // Nuna may have no current animation at this moment; the comparison after the ten frames is
    // then skipped.
    const int nunaFrame = nunaAnim ? nunaAnim->currentFrame() : 0;
    app.frames(10);
    EXPECT_EQ(gm->eatingMask()->currentFrame(), maskFrame);
    if (nunaAnim) {
        EXPECT_EQ(nunaAnim->currentFrame(), nunaFrame);
    }
    feeding->interactivity()->dispatch("home");
    EXPECT_EQ(app.currentSceneID(), "hub_scene");
    EXPECT_EQ(model()->sandwichBitmapData(), nullptr);
    // The test's own pointer keeps the picture object alive, so it can be asked whether its pixels
    // were released.
    EXPECT_TRUE(picture->disposed());
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The committed tea-time script plays through from the hub and back.
TEST(TeatimeTableScript, TheHubToTheFeedingSceneToMakingAndBackReplays) {
    AppHarness app;
    // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
    // print the strings that the replay returned.
    EXPECT_EQ(app.replay(AppHarness::fixture("replay/teatime-feeding.txt"), 1), std::vector<std::string>{});
}

}  // namespace
}  // namespace apptest
