/*
 * Holds the asset catalogue against the built-in library: names put together from prefixes,
 * colours or parts of child names must be listed and resolve with the right kind, skins must carry
 * their expected children and frame labels, and sounds must keep to set lengths. Name tests go
 * through expectBuilt, structure tests make a clip with newClip and search it, and the cue test
 * reads symbol data without making a clip. The tests share one library through library(), apart
 * from two that work on small inline XML.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/AssetDefinitions.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace app {
namespace {

using runtime::AssetKind;
using runtime::AssetLibrary;

AssetLibrary& library() { return AssetLibrary::builtIn(); }

// Cuts at every separator and keeps empty parts, so n separators give n + 1 parts:
// "ingredient_jam_9x4x6x2_3" cut at '_' gives "ingredient", "jam", "9x4x6x2" and "3". An empty
// text gives one empty part, not an empty list.
std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(at, start)) != std::string_view::npos; start = end + 1) parts.emplace_back(text.substr(start, end - start));
    // The loop stops when no separator is left, so the tail after the last one is added here.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string upper(std::string text) {
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char may hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A colour number as upper-case hexadecimal digits without leading zeros.
std::string hexColour(unsigned long colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%lX", colour);
    return text;
}

// Searches the catalogue list alone, without asking the library. A name that isn't listed gives
// nullopt, which compares unequal to every kind, so expectBuilt reports a failure instead of
// reading past the end.
std::optional<AssetKind> catalogueKind(const std::string& name) {
    const auto& entries = AssetDefinitions::entries();
    const auto it = std::ranges::find(entries, name, &CatalogueEntry::name);
    if (it == entries.end()) return std::nullopt;
    return it->kind;
}

// A name built by code must be on the catalogue and resolve with the kind
// that code asks for.
void expectBuilt(const std::string& name, AssetKind kind) {
    // The two checks are independent: the first finds a name left off the catalogue, the second a
    // name the library can't resolve or holds as another kind. The name is streamed because
    // callers run this in loops.
    EXPECT_EQ(catalogueKind(name), kind) << name;
    EXPECT_EQ(library().kind(name), kind) << name;
}

// Looks among the direct children first, then goes depth-first into each child that is a
// container, in child order. With duplicate names a direct child wins, but a deep match under an
// early sibling wins over a shallower one under a later sibling. Gives nullptr when nothing
// matches.
std::shared_ptr<runtime::DisplayObject> findDeep(const runtime::DisplayObjectContainer& parent, std::string_view name) {
    if (auto child = parent.getChildByName(name)) return child;
    for (int i = 0; i < parent.numChildren(); ++i) {
        auto container = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(parent.getChildAt(i));
        if (!container) continue;
        if (auto found = findDeep(*container, name)) return found;
    }
    return nullptr;
}

TEST(AssetDefinitions, EveryCatalogueNameResolvesWithItsKind) {
    // Compared with an empty list rather than tested for emptiness, so a failure prints the names
    // that didn't resolve.
    EXPECT_EQ(AssetDefinitions::unresolved(library()), std::vector<std::string>{});
}

TEST(AssetDefinitions, HoldsEachKindInTheCatalogueNumbers) {
    std::map<AssetKind, int> counts;
    for (const auto& entry : AssetDefinitions::entries()) ++counts[entry.kind];
    // Exact totals, 651 entries together, so adding or removing a catalogue asset means changing
    // its number here. Comparing whole maps also fails on a kind that isn't in this table.
    const std::map<AssetKind, int> expected{
        {AssetKind::Clip, 70}, {AssetKind::Class, 163}, {AssetKind::Placed, 88}, {AssetKind::Sound, 330}};
    EXPECT_EQ(counts, expected);
    const auto& entries = AssetDefinitions::entries();
    // adjacent_find compares neighbours only, so it finds duplicates because the entries are
    // sorted by name; in an unsorted list two equal names could stand apart unnoticed.
    EXPECT_EQ(std::ranges::adjacent_find(entries, {}, &CatalogueEntry::name), entries.end()) << "a name is listed twice";
}

TEST(AssetDefinitions, ReadsOnlyTheCatalogueFolder) {
    const runtime::EmbeddedFile files[] = {
        {"assets/catalogue/Game.xml", R"(<assets><sound name="b" recipe="tone" duration="5"/><clip name="a"/>
                                         <class name="c" base="bitmap" width="1" height="1"/></assets>)"},
        {"assets/art/Parts.xml", R"(<assets><placed name="part"/></assets>)"},
    };
    // The first file lists b, a, c and the result must be a, b, c, so read sorts by name across
    // kinds. The name "part" is absent because its file lies under assets/art, not
    // assets/catalogue.
    EXPECT_EQ(AssetDefinitions::read(files), (std::vector<CatalogueEntry>{
                                                 {"a", AssetKind::Clip}, {"b", AssetKind::Sound}, {"c", AssetKind::Class}}));
}

TEST(AssetDefinitions, UnresolvedNamesAMissingNameAndAWrongKind) {
    // SplashSceneSkin is present here but as a sound, while the catalogue wants a clip;
    // TitleMainSkin is present with the right kind.
    AssetLibrary partial("assets/catalogue/Partial.xml",
                         R"(<assets><sound name="SplashSceneSkin" recipe="tone" duration="5" hz="440"/><clip name="TitleMainSkin"/></assets>)");
    const auto missing = AssetDefinitions::unresolved(partial);
    EXPECT_NE(std::ranges::find(missing, "SplashSceneSkin"), missing.end());
    EXPECT_EQ(std::ranges::find(missing, "TitleMainSkin"), missing.end());
    // Just one name resolves, TitleMainSkin, so every other entry must be reported: 650 out of
    // 651. The wrong kind counts as unresolved in the same way as a missing name.
    EXPECT_EQ(missing.size(), AssetDefinitions::entries().size() - 1);
}

TEST(AssetDefinitions, HelpSkinsAndResultFlowersExistForTheirGamesOnly) {
    for (const std::string prefix : {"BG", "FG", "FS", "MG", "TR"}) {
        expectBuilt(prefix + "SceneSkin" + "Player1", AssetKind::Clip);
        expectBuilt(prefix + "SceneSkin" + "Player2", AssetKind::Clip);
    }
    // The absent names matter as much as the present ones: TT has no help skin, and BG and TT have
    // no result flowers. Giving one of those games such an asset means moving its prefix into the
    // loops.
    EXPECT_FALSE(library().has("TTSceneSkinPlayer1"));
    for (const std::string prefix : {"FG", "FS", "MG", "TR"}) {
        for (int n = 1; n <= 9; ++n) expectBuilt(prefix + "ResultsFlower" + std::to_string(n), AssetKind::Class);
    }
    EXPECT_FALSE(library().has("BGResultsFlower1"));
    EXPECT_FALSE(library().has("TTResultsFlower1"));
}

TEST(AssetDefinitions, IntroPanelsOfEveryGameResolve) {
    for (const std::string prefix : {"BG", "FG", "FS", "MG", "TR", "TT"}) {
        for (const auto& panel : split(prefix + "Panel1," + prefix + "Panel2," + prefix + "Panel3", ',')) expectBuilt(panel, AssetKind::Clip);
    }
}

TEST(AssetDefinitions, PaintSplashesOfEveryPotOfTheGameSkin) {
    auto skin = library().newClip("BGGameSceneSkin");
    ASSERT_NE(skin, nullptr);
    auto palette = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(skin->getChildByName("paletteContainer"));
    ASSERT_NE(palette, nullptr);
    // Fixes the number of pots, so an empty palette can't let the loop below pass without checking
    // anything.
    ASSERT_EQ(palette->numChildren(), 5);
    for (int i = 0; i < palette->numChildren(); ++i) {
        const std::string pot = palette->getChildAt(i)->name();
        ASSERT_TRUE(pot.starts_with("palette_0x")) << pot;
        // The pot's name carries its colour after the ten characters of "palette_0x". A pot called
        // palette_0x28B8F5 gives the digits 28B8F5, read in base 16 as 2668789, and hexColour
        // turns that back into the ending of PaintParticle1_28B8F5. Going through the number drops
        // leading zeros and settles the case of the letters.
        const auto colour = std::stoul(pot.substr(10), nullptr, 16);
        expectBuilt("PaintParticle1_" + hexColour(colour), AssetKind::Class);
        expectBuilt("PaintParticle2_" + hexColour(colour), AssetKind::Class);
        // Cutting at 8 instead of 10 keeps the "0x", so the pot palette_0x28B8F5 is paired with
        // front_0x28B8F5.
        EXPECT_NE(skin->getChildByName("front_" + pot.substr(8)), nullptr) << pot;
    }
    // Ties the decimal form of a colour to the digits in the class name, apart from what the skin
    // holds.
    EXPECT_EQ("PaintParticle1_" + hexColour(2668789), "PaintParticle1_28B8F5");
}

TEST(AssetDefinitions, PetalBurstsOfEveryFlowerKind) {
    for (const std::string kind : {"a", "b", "c"}) {
        // The kinds are lower case, as in the flower clips' frame labels, but the class names end
        // in a capital: kind "a" with n = 1 asks for FlowerParticle1_A.
        for (int n = 1; n <= 3; ++n) expectBuilt("FlowerParticle" + std::to_string(n) + "_" + upper(kind), AssetKind::Class);
    }
}

TEST(AssetDefinitions, SeedsOfEverySeedSourceOfTheGameSkin) {
    auto skin = library().newClip("MGGameSceneSkin");
    ASSERT_NE(skin, nullptr);
    // Counted because spawners are picked out by class name: if none matched, the loop would check
    // nothing and still pass.
    int sources = 0;
    for (int i = 0; i < skin->numChildren(); ++i) {
        const auto child = skin->getChildAt(i);
        if (child->className().find("SeedSpawner") == std::string::npos) continue;
        ++sources;
        // A spawner's name is data cut at '_': the third part is the seed kind, used in three
        // class names, and the first letter of the fourth picks the particle. For typeAblue the
        // classes are SeedClip_typeAblue, typeAblue1 and typeAblue2.
        const auto parts = split(child->name(), '_');
        // Stops the test before parts[2] and parts[3] are read from a name with too few
        // separators.
        ASSERT_GE(parts.size(), 4u) << child->name();
        expectBuilt("SeedClip_" + parts[2], AssetKind::Class);
        expectBuilt(parts[2] + "1", AssetKind::Class);
        expectBuilt(parts[2] + "2", AssetKind::Class);
        // Turns the letter into a number counted from one: 'A' gives SeedSpawnerParticle1 and 'C'
        // gives SeedSpawnerParticle3.
        expectBuilt("SeedSpawnerParticle" + std::to_string(parts[3][0] - 'A' + 1), AssetKind::Class);
    }
    EXPECT_EQ(sources, 9);  // one per seed kind, within the ten a refill can serve
}

TEST(AssetDefinitions, SaucePourLoopsOfTheShelf) {
    for (const std::string shelf : {"ingredient_ketchup_8x2x5x10_1", "ingredient_jam_9x4x6x2_3", "ingredient_peanutbutter_5x9x11x7_8"}) {
        // The second part of a shelf name is the ingredient, so "ingredient_ketchup_8x2x5x10_1"
        // asks for sfx_ketchup_loop.
        expectBuilt("sfx_" + split(shelf, '_')[1] + "_loop", AssetKind::Sound);
    }
    auto skin = library().newClip("TTMakingSceneSkin2");
    ASSERT_NE(skin, nullptr);
    // The shelf names above are literals, so this ties one of them to a child that the skin really
    // holds.
    EXPECT_NE(skin->getChildByName("ingredient_peanutbutter_5x9x11x7_8"), nullptr);
}

TEST(AssetDefinitions, PickupKindsAreTheirClassNames) {
    for (const std::string kind : {"Apple", "Guava", "Lemon", "Orange", "cheese", "chocolate", "ketchup", "lettuce", "onion", "Peanut", "pineapple", "Radish"}) {
        expectBuilt(kind, AssetKind::Placed);
    }
    // Names are matched with their case: Radish resolves and radish must not, so the mixed
    // capitals in the list above can't be evened out.
    EXPECT_FALSE(library().has("radish"));
    expectBuilt("ParticleRaddish1", AssetKind::Class);
}

// What one skin must hold. Children may sit at any depth and be of any display type; buttons must
// also be movie clips with the labels "up", "over" and "disabled".
struct SkinContract {
    std::string skin;
    std::vector<std::string> children;
    std::vector<std::string> buttons;  // children with the three button frames
};

// Builds 44 rows: 14 written out, then 30 made from game prefixes. The prefix lists differ because
// not every game has every screen, so a new game has to be added to each list that applies to it.
std::vector<SkinContract> skinContracts() {
    std::vector<SkinContract> table{
        {"SplashSceneSkin", {"hugAnim"}, {}},
        {"TitleMainSkin", {}, {"playButton", "parentsButton"}},
        {"ParentGateSkin", {"messageText", "sumText", "textOutput"},
         {"userButton1", "userButton2", "userButton3", "userButton4", "userButton5", "userButton6", "closeButton"}},
        {"ParentsSceneSkin", {"webViewPlaceholder"}, {"back"}},
        {"TitlesSceneSkin", {"anim"}, {"skipButton"}},
        {"BGGameSceneSkin", {"canvasContainer", "pointerContainer", "windowDoorOverlay", "charContainerBix", "charContainerNuna", "bix", "nuna",
                             "paintDipClip", "brushTipClip", "paintMarker", "slothClip", "bungeeAnchor1", "bungeeAnchor2"}, {"buttonDone"}},
        {"FGGameSceneSkin", {"flowerPatch", "flower1", "flower7", "flowerBase1", "flowerBase7", "nuna", "target", "tailunravelclip", "bix", "anim",
                             "boundsLeft", "boundsRight", "tailContainer", "dragMarker", "sliderRail"}, {"dunkButton"}},
        {"FSGameSceneSkin", {"container"}, {}},
        {"TRGameSceneSkin", {"container"}, {}},
        {"MGGameSceneSkin", {"flowerPatch", "trowelClip", "musicBox", "popClip", "anim", "draggableAlphaZone"}, {}},
        {"TTMakingSceneSkin2", {"sandwichHitArea", "plateMarker", "foodStackSurface", "slotMarker1", "slotMarker15", "particleDrawSurface"},
         {"buttonDone_10x0x0x0"}},
        {"TTFeedingSceneSkin", {"charBix", "charNuna", "clip", "plateClip", "plateMarker", "bread"}, {}},
        {"FSLevelLayout", {"character", "runningCharacter", "collider", "animation", "boostAnim", "treeCont", "leafContainer_top"}, {}},
        {"TRLevelLayout", {"character", "collider", "animation", "nunaClip", "bixClip", "leafContainer_top"}, {}},
    };
    for (const std::string prefix : {"BG", "FG", "FS", "MG", "TR", "TT"}) {
        table.push_back({prefix + "StartSceneSkin", {}, {"playButton", "backButton"}});
        table.push_back({prefix + "IntroSceneSkin", {"panelContainer"}, {"skipButton"}});
    }
    // FS and TR are left out here, so no play mode skin is asked of them.
    for (const std::string prefix : {"BG", "FG", "MG", "TT"}) {
        table.push_back({prefix + "PlayModeSceneSkin", {}, {"onePlayerButton", "twoPlayersButton", "backButton"}});
    }
    for (const std::string prefix : {"FG", "FS", "MG", "TR"}) {
        table.push_back({prefix + "ResultsSceneSkin", {"skipClip", "result_text", "playAgainClip", "flowersContainer"}, {"skipButton", "playAgainButton"}});
    }
    for (const std::string prefix : {"BG", "FG", "FS", "MG", "TR"}) {
        for (const std::string player : {"Player1", "Player2"}) {
            table.push_back({prefix + "SceneSkin" + player, {"bg", "helpAnim"}, {"replayButton", "restartButton", "closeButton"}});
        }
    }
    return table;
}

TEST(AssetDefinitions, SkinsCarryTheChildrenAndButtonsTheirScreensFind) {
    for (const auto& contract : skinContracts()) {
        SCOPED_TRACE(contract.skin);
        auto skin = library().newClip(contract.skin);
        ASSERT_NE(skin, nullptr);
        // A missing child is reported and the loop goes on, so one run lists every child the skin
        // lacks.
        for (const auto& name : contract.children) EXPECT_NE(findDeep(*skin, name), nullptr) << name;
        for (const auto& name : contract.buttons) {
            auto button = std::dynamic_pointer_cast<runtime::MovieClip>(findDeep(*skin, name));
            // Also fails when the name exists but isn't a movie clip. Unlike the check on children
            // it leaves the whole test, so later skins stay unchecked until the button is there;
            // going on would call hasLabel on a null pointer.
            ASSERT_NE(button, nullptr) << name;
            for (const auto* label : {"up", "over", "disabled"}) EXPECT_TRUE(button->hasLabel(label)) << name << " " << label;
        }
    }
}

// The labels one clip must have. Extra labels on the clip don't fail the test.
struct LabelContract {
    std::string symbol;
    std::string child;  // a path of names below the symbol, "a/b"; empty: the symbol itself
    std::vector<std::string> labels;
};

TEST(AssetDefinitions, ClipsCarryTheFrameLabelsTheirGamesGoTo) {
    const std::vector<LabelContract> table{
        {"BGGameSceneSkin", "bix", {"dunk", "painting", "idle", "paintingRelease"}},
        {"BGGameSceneSkin", "brushTipClip", {"28B8F5", "B35DE4", "E9554B", "FAEA19", "FC8F26"}},
        {"FGGameSceneSkin", "bix", {"idle", "attractor", "descending", "grabbing", "ascending_fail", "ascending_success", "throw"}},
        {"FGGameSceneSkin", "flower1", {"close_a", "close_b", "close_c", "open_a", "open_b", "open_c"}},
        {"LobFlower", "", {"a", "b", "c"}},
        {"CollectFlower", "", {"a", "b", "c"}},
        {"MGGameSceneSkin", "trowelClip", {"attract", "static"}},
        {"Trowel", "", {"static", "dragging", "anim"}},
        {"Hole", "", {"noHole", "empty", "occupied"}},
        {"SeedClip_typeAblue", "", {"dragging", "plant", "grow"}},
        {"ShelfItem_Redsauce", "", {"full", "used", "over", "over_used"}},
        {"EatingMaskingClip", "", {"label_1", "label_7", "label_13"}},
        {"FSLevelLayout", "character/animation", {"idle", "slow", "fast", "hyperspace", "obstacle", "complete", "pre_collision"}},
        {"TRLevelLayout", "bixClip", {"pushing", "pre_collision", "fast", "stopped", "hit_bush", "hit_rock", "win", "collect_item"}},
        {"TRLevelLayout", "nunaClip", {"pushing", "pre_collision", "fast", "stopped", "hit_bush", "hit_rock", "win"}},
    };
    for (const auto& contract : table) {
        SCOPED_TRACE(contract.symbol + " " + contract.child);
        auto symbol = library().newClip(contract.symbol);
        ASSERT_NE(symbol, nullptr);
        std::shared_ptr<runtime::DisplayObject> found = symbol;
        // An empty path has to skip split, which would give one empty name to search for.
        // "character/animation" first finds character and then searches for animation below it, so
        // an animation elsewhere in the layout can't match.
        for (const auto& name : contract.child.empty() ? std::vector<std::string>{} : split(contract.child, '/')) {
            auto container = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(found);
            ASSERT_NE(container, nullptr) << name;
            // A name that isn't found leaves null here; the cast in the next round or the one
            // after the loop then stays null and its assertion stops the test.
            found = findDeep(*container, name);
        }
        auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(found);
        ASSERT_NE(clip, nullptr);
        for (const auto& label : contract.labels) EXPECT_TRUE(clip->hasLabel(label)) << label;
    }
}

TEST(AssetDefinitions, ResultsRingPlaceholderIsTheFirstChild) {
    for (const std::string prefix : {"FG", "FS", "MG", "TR"}) {
        auto skin = library().newClip(prefix + "ResultsSceneSkin");
        // Looks at direct children only, unlike findDeep, so the container has to sit at the top
        // level of the skin.
        auto ring = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(skin->getChildByName("flowersContainer"));
        ASSERT_NE(ring, nullptr) << prefix;
        // The container must come with a child already in it, and the width check below keeps that
        // content from being tiny.
        ASSERT_GT(ring->numChildren(), 0) << prefix;
        EXPECT_GT(ring->width(), 100) << prefix;
    }
}

TEST(AssetDefinitions, FeedingCharactersHoldADistinctAnimationOnEveryLabel) {
    const std::vector<std::string> labels{"idle", "chewing", "happy", "reallyHappy", "unhappy", "reallyUnhappy", "grabSandwich", "watching",
                                          "watching_react", "pre_reaction", "attractor", "plateReturn", "hitState", "stateRollOver", "stateRollOut"};
    auto skin = library().newClip("TTFeedingSceneSkin");
    for (const auto* name : {"charBix", "charNuna"}) {
        auto character = std::dynamic_pointer_cast<runtime::MovieClip>(skin->getChildByName(name));
        ASSERT_NE(character, nullptr) << name;
        // Class names met so far for this character; the list starts anew for the second one, so
        // the two may share animations with each other.
        std::vector<std::string> seen;
        for (const auto& label : labels) {
            character->gotoAndStop(label);
            // Looked up again after each jump because the child called "clip" differs from frame
            // to frame: its class must not have been seen under an earlier label.
            auto animation = std::dynamic_pointer_cast<runtime::MovieClip>(character->getChildByName("clip"));
            ASSERT_NE(animation, nullptr) << name << " " << label;
            EXPECT_EQ(std::ranges::find(seen, animation->className()), seen.end()) << name << " " << label;
            seen.push_back(animation->className());
            // Checked both ways: on hitState and stateRollOver a plateClip must be absent, on the
            // other 13 labels it must be present.
            const bool holdsPlate = label != "hitState" && label != "stateRollOver";
            EXPECT_EQ(animation->getChildByName("plateClip") != nullptr, holdsPlate) << name << " " << label;
        }
    }
}

// The frames on which a panel tells its story: narrative lines and the two
// friends' noises, as the intro screen hears them.
std::vector<std::string> panelCues(const std::string& panel) {
    std::vector<std::string> cues;
    // Walks the symbol's action data in its stored order without playing the panel, so a cue shows
    // up whether or not a playhead would reach its frame.
    for (const auto& action : library().symbol(panel)->actions) {
        if (action.type != runtime::FrameActionData::Type::Dispatch) continue;
        EXPECT_EQ(action.event.eventClass, "NarrativeTimelineEvent");
        EXPECT_EQ(action.event.type, "EVENT_COLLISION");
        // A cue that doesn't bubble is heard only by listeners on the panel's own clip, not by
        // those on its ancestors.
        EXPECT_FALSE(action.event.bubbles);
        // Joins frame and value into one text, such as "99:narrative_3", so that a whole panel
        // compares as a list of strings.
        cues.push_back(std::to_string(action.frame) + ":" + action.event.value);
    }
    return cues;
}

TEST(AssetDefinitions, IntroPanelsSendTheirCuesOnTheirFrames) {
    // The lists are compared whole, so order counts too: on a shared frame bix_noise comes before
    // nuna_noise.
    const std::vector<std::string> third{"2:bix_noise", "2:nuna_noise", "76:bix_noise", "76:nuna_noise", "99:narrative_3", "120:bix_noise", "120:nuna_noise"};
    const std::vector<std::string> thirdFS{"2:bix_noise", "2:nuna_noise", "75:bix_noise", "75:nuna_noise", "100:narrative_3", "122:bix_noise", "122:nuna_noise"};
    for (const std::string prefix : {"BG", "FG", "FS", "MG", "TR", "TT"}) {
        SCOPED_TRACE(prefix);
        // MG and TT start the first line on frame 26 instead of 2. The other exceptions are TR,
        // whose second line waits until frame 59, and FS, whose third panel has its own frames.
        const bool late = prefix == "MG" || prefix == "TT";
        EXPECT_EQ(panelCues(prefix + "Panel1"), std::vector<std::string>{late ? "26:narrative_1" : "2:narrative_1"});
        EXPECT_EQ(panelCues(prefix + "Panel2"), std::vector<std::string>{prefix == "TR" ? "59:narrative_2" : "2:narrative_2"});
        EXPECT_EQ(panelCues(prefix + "Panel3"), prefix == "FS" ? thirdFS : third);
    }
}

TEST(AssetDefinitions, SoundsLastAsLongAsTheirKindNeeds) {
    for (const auto& entry : AssetDefinitions::entries()) {
        if (entry.kind != AssetKind::Sound) continue;
        const auto& recipe = library().symbol(entry.name)->sound;
        const double ms = recipe.durationMs;
        using Kind = runtime::SoundRecipe::Kind;
        // The kind and length together choose the limit. A melody above 5000 ms counts as music
        // and needs at least 10000, so 7000 fails; a melody of 5000 or less falls through to the
        // effects branch, where 1500 is the most, so 3000 fails as well.
        if (recipe.kind == Kind::Melody && ms > 5000) {
            EXPECT_GE(ms, 10000) << entry.name;  // music: long enough to hear it loop
        } else if (recipe.kind == Kind::Babble) {
            EXPECT_TRUE(ms >= 500 && ms <= 4000) << entry.name << " " << ms;
        } else {
            EXPECT_TRUE(ms > 0 && ms <= 1500) << entry.name << " " << ms;  // effects and loops
        }
        // Comes on top of the limits above: a babble sound with "_narrative_" in its name has to
        // last from 3000 to 4000 ms.
        if (entry.name.find("_narrative_") != std::string::npos) {
            EXPECT_GE(ms, 3000) << entry.name;  // a narrated panel's line
        }
    }
    // The music box tune must outlast both speed-ups of its round.
    EXPECT_GT(library().symbol("SFXMusicBox")->sound.durationMs, 39500);
    // The checks above read recipes as data; this one asks the library to make a sound from a
    // name.
    auto voice = library().newSound("play");
    ASSERT_TRUE(voice.has_value());
}

}  // namespace
}  // namespace app
