/*
 * Shows that the configuration check reports a game whose skin, art or sounds lack something its
 * view relies on. Each case makes one small edit to an in-memory copy of a shipped file, and
 * faultsAfter() runs the check on a fresh library built from the result. The reported lines must
 * equal one expected fault, prefixed with the file, line and view it belongs to. No file on disk
 * is changed, and cases do not affect each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShellClasses.h"
#include "app/clips/FSLevelLayout.h"
#include "app/clips/TrolleyRunClips.h"
#include "app/model/ConfigurationFiles.h"
#include "cranix/check/ConfigurationCheck.h"
#include "cranix/synapta/SynaptaApplication.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/EmbeddedFile.h"
#include "runtime/core/Context.h"

namespace apptest {
namespace {

using app::ConfigurationFiles;

// One edit of a shipped file: after the first `anchor`, the first `from` becomes `to`.
struct Edit {
    // `file` is the path of an asset file or of the game's configuration, and `anchor` picks the
    // place when `from` occurs more than once in it.
    std::string file, anchor, from, to;
};

// Takes the text by value, so the caller's copy stays as it was.
std::string edited(std::string text, const Edit& edit) {
    const auto anchor = text.find(edit.anchor);
    // The search for `from` begins at the start of the anchor, not behind it, so the two may
    // overlap. With the anchor seed_src_typeAred_A and `from` being _A and a quote, the match is
    // the end of the anchor itself. A missing anchor passes its npos on without a second search.
    const auto at = anchor == std::string::npos ? anchor : text.find(edit.from, anchor);
    // An edit that finds nothing must be an error. Otherwise the check would run on the unchanged
    // file, and the case would no longer test what it describes.
    if (at == std::string::npos) throw std::runtime_error(edit.file + ": nothing to edit at " + edit.anchor);
    return text.replace(at, edit.from.size(), edit.to);
}

// "file:line: view "mainView": " for the view element configured with that class.
std::string viewPrefix(std::string_view file, const std::string& viewClass) {
    const std::string text(*ConfigurationFiles::text(file));
    // The class has to be configured in this file. Matching the whole attribute with its closing
    // quote keeps a longer class name with the same beginning from being taken for it.
    const auto at = text.find("class=\"" + viewClass + "\"");
    // Lines count from 1, so the number is one more than the line breaks before the match: with
    // none before it the line is 1, with two it is 3.
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    return std::string(file) + ":" + std::to_string(line) + ": view \"mainView\": ";
}

// The shipped asset data and the hub's and one game's configuration, with one
// edit, through the build's configuration check: its fault lines.
std::vector<std::string> faultsAfter(std::string_view game, const Edit& edit) {
    // All strings are finished before `assets` takes entries from them in the next loop. Growing
    // this vector can move its strings, so filling both lists in one pass could leave an earlier
    // entry referring to a string that has since moved.
    std::vector<std::string> texts;
    std::vector<runtime::EmbeddedFile> assets;
    for (const auto& file : runtime::embeddedAssetFiles()) texts.emplace_back(file.path == edit.file ? edited(std::string(file.text), edit) : std::string(file.text));
    for (size_t i = 0; i < texts.size(); ++i) assets.push_back({runtime::embeddedAssetFiles()[i].path, texts[i]});
    // The hub goes into the check unedited; only asset files and the game's own configuration are
    // open to an edit.
    std::string hub(*ConfigurationFiles::text(ConfigurationFiles::HUB_CONFIG));
    std::string config(*ConfigurationFiles::text(game));
    // An edit whose file is neither an asset nor this game's configuration is applied nowhere. The
    // case then fails because the expected fault does not appear.
    if (edit.file == game) config = edited(config, edit);
    const std::vector<runtime::EmbeddedFile> configs = {{ConfigurationFiles::HUB_CONFIG, hub}, {game, config}};
    // The library is made from the edited texts and local to this call, so the next case starts
    // from the shipped data again. The clip classes are bound to it before the check runs.
    runtime::AssetLibrary library(assets);
    app::bindTrolleyRunClips(library);
    app::FSLevelLayout::bindClasses(library);
    std::vector<std::string> lines;
    for (const auto& issue : cranix::ConfigurationCheck(library).run(configs)) lines.push_back(issue.text());
    return lines;
}

// Registers the shell's and the framework's classes before each test, so that the class names in
// the configurations can be resolved.
class GameContract : public ::testing::Test {
protected:
    GameContract() {
        app::registerShellClasses();
        cranix::SynaptaApplication::activateFrameworkClasses();
    }
    // Although declared below the constructor, this member is built before the constructor's body
    // runs, so the context already exists while classes are being registered.
    runtime::ManualContext context;
};

// `what` only labels the case in a failure message. `viewClass` names the view that must be
// blamed, and `fault` is the message without its file, line and view prefix.
struct Case {
    const char* what;
    std::string_view game;
    const char* viewClass;
    Edit edit;
    std::string fault;
};

// Every case damages exactly one thing: it renames a child, label or sound, or it alters a size, a
// position or a list of frames. The shipped files must therefore pass the check without a fault,
// since one that is already there would show up in each case for that game.
TEST_F(GameContract, EachGameNamesWhatItsSkinOrSoundsLack) {
    // A game's art parts and its catalogue of clips are separate files, and each case has to name
    // the one that holds its anchor.
    const std::string tt = "assets/art/TeatimeTableParts.xml", ttCatalogue = "assets/catalogue/TeatimeTable.xml";
    const std::string bg = "assets/art/BungeeVineParts.xml", bgCatalogue = "assets/catalogue/BungeeVine.xml";
    const std::string mg = "assets/catalogue/MusicalGarden.xml";
    // These names must match the class attributes in the configurations exactly, because
    // viewPrefix() searches for them to find the expected line.
    const char* feeding = "bixandnuna.view.teatime_table.TeaTimeTableViewFeeding";
    const char* bungee = "bixandnuna.view.bungee_vine.BungeeVineGameView";
    // A second view in the same configuration as `bungee`. Its case shows that a fault is reported
    // at the view it concerns, not at the first one in the file.
    const char* results = "bixandnuna.view.bungee_vine.BungeeResultsSceneView";
    const char* garden = "bixandnuna.view.musical_garden.MusicalGardenGameView";
    const char* making = "bixandnuna.view.teatime_table.TeaTimeTableViewMaking";
    const std::string fg = "assets/catalogue/FlowerGrabber.xml";
    const char* grabber = "bixandnuna.view.flower_grab.FlowerGrabGameView";
    const std::string tr = "assets/art/TrolleyRunParts.xml", trCatalogue = "assets/catalogue/TrolleyRun.xml";
    const char* trolley = "bixandnuna.view.trolley_run.TrolleyRunGameView";
    const std::string fs = "assets/art/FlyingSquirrelParts.xml", fsCatalogue = "assets/catalogue/FlyingSquirrel.xml";
    const char* squirrel = "bixandnuna.view.flying_squirrel.FlyingSquirrelGameView";
    // Renaming works by near misses. Turning slotMarker15 into slotMarker16 leaves the stack
    // without the child the view asks for, and changing the label E9554B to E9554C leaves the pot
    // palette_0xE9554B without a matching brush label. Other rows change geometry: the stack
    // surface moves from the origin to x 4, the pour surface shrinks from 720 by 440 to 100 by
    // 100, and boundsRight moves from 550 to 50. An edit to a configuration must not add or remove
    // line breaks, because the expected line number is counted in the shipped text.
    const std::vector<Case> cases = {
        {"a reaction without its plate", ConfigurationFiles::TEATIME_TABLE_CONFIG, feeding,
         {tt, "<placed name=\"CharacterAnimBixHappy_154\"", "name=\"plateClip\"", "name=\"plate\""},
         "no child \"plateClip\" in the animation of \"charBix\" at its label \"happy\""},
        {"a mask without a label", ConfigurationFiles::TEATIME_TABLE_CONFIG, feeding,
         {ttCatalogue, "<clip name=\"EatingMaskingClip\"", "name=\"label_7\"", "name=\"label_7b\""},
         "no label \"label_7\" on \"EatingMaskingClip\""},
        {"a sound collection missing", ConfigurationFiles::TEATIME_TABLE_CONFIG, feeding,
         {std::string(ConfigurationFiles::TEATIME_TABLE_CONFIG), "TeaTimeTableViewFeeding", "<sound id=\"plate\"",
          "<sound id=\"plates\""},
         "no sound \"plate\" configured"},
        {"a pose without its brush", ConfigurationFiles::BUNGEE_VINE_CONFIG, bungee,
         {bg, "<placed name=\"KitPainterNuna\"", "name=\"paintDipClip\" from=\"3\"", "name=\"dip\" from=\"3\""},
         "no child \"paintDipClip\" in \"nuna\" at its label \"painting\""},
        {"a pot colour the brush cannot show", ConfigurationFiles::BUNGEE_VINE_CONFIG, bungee,
         {bg, "<placed name=\"KitBrushTipClip\"", "name=\"E9554B\"", "name=\"E9554C\""},
         "no label \"E9554B\" on a \"brushTipClip\" for the pot \"palette_0xE9554B\""},
        {"results without the canvas", ConfigurationFiles::BUNGEE_VINE_CONFIG, results,
         {bgCatalogue, "BGResultsSceneSkin", "name=\"canvasContainer\"", "name=\"canvas\""},
         "no child \"canvasContainer\" in the skin \"BGResultsSceneSkin\""},
        {"a stack surface off the skin's origin", ConfigurationFiles::TEATIME_TABLE_CONFIG, making,
         {ttCatalogue, "<clip name=\"TTMakingSceneSkin2\"", "name=\"foodStackSurface\"",
          "name=\"foodStackSurface\" x=\"4\""},
         "\"foodStackSurface\" is not at the skin's origin untransformed"},
        {"a pour surface without its backing", ConfigurationFiles::TEATIME_TABLE_CONFIG, making,
         {tt, "<placed name=\"KitPourSurface\"", "width=\"720\" height=\"440\"", "width=\"100\" height=\"100\""},
         "\"particleDrawSurface\" has no backing from its origin over the stack"},
        {"a slot marker missing", ConfigurationFiles::TEATIME_TABLE_CONFIG, making,
         {tt, "<placed name=\"KitFoodStack\"", "name=\"slotMarker15\"", "name=\"slotMarker16\""},
         "no child \"slotMarker15\" in \"foodStackSurface\""},
        {"a shelf item without a look", ConfigurationFiles::TEATIME_TABLE_CONFIG, making,
         {ttCatalogue, "<placed name=\"ShelfItem_Melon\"", "name=\"over_used\"", "name=\"overused\""},
         "no label \"over_used\" on \"ingredient_melon_7x1x11x9_10\""},
        {"the pour's sounds missing", ConfigurationFiles::TEATIME_TABLE_CONFIG, making,
         {std::string(ConfigurationFiles::TEATIME_TABLE_CONFIG), "TeaTimeTableViewMaking", "<sound id=\"splooge\"",
          "<sound id=\"sploogey\""},
         "no sound \"splooge\" configured"},
        {"a seed source of no family", ConfigurationFiles::MUSICAL_GARDEN_CONFIG, garden,
         {mg, "seed_src_typeAred_A", "_A\"", "_D\""},
         "the seed source \"seed_src_typeAred_D\": family must be A, B or C"},
        {"a trowel without its invitation", ConfigurationFiles::MUSICAL_GARDEN_CONFIG, garden,
         {"assets/art/MusicalGardenParts.xml", "<label name=\"attract\"", "name=\"attract\"", "name=\"wiggle\""},
         "no label \"attract\" on \"trowelClip\""},
        {"a marker without a pickup's frame", ConfigurationFiles::TROLLEY_RUN_CONFIG, trolley,
         {tr, "<placed name=\"KitTRItemMarker\"", "name=\"peanut\"", "name=\"nut\""},
         "no label \"peanut\" on Bix's \"marker\" for the pickup \"peanut\""},
        {"a rider without a state", ConfigurationFiles::TROLLEY_RUN_CONFIG, trolley,
         {tr, "<placed name=\"KitTrolleyNuna\"", "name=\"hit_rock\"", "name=\"hit_stone\""},
         "no label \"hit_rock\" on \"nunaClip\""},
        {"a holder without its hit", ConfigurationFiles::TROLLEY_RUN_CONFIG, trolley,
         {tr, "<placed name=\"KitTRFinishAnim\"", "name=\"hit\"", "name=\"wave\""},
         "no label \"hit\" on the holder \"KitTREndHolder\"'s \"animation\" in \"TRLevelLayout\""},
        {"a level without its leaf layer", ConfigurationFiles::TROLLEY_RUN_CONFIG, trolley,
         {trCatalogue, "<clip name=\"TRLevelLayout\"", "name=\"leafContainer_top\"", "name=\"leaves\""},
         "no child \"leafContainer_top\" in the level \"TRLevelLayout\""},
        {"a flying level without its leaf layer", ConfigurationFiles::FLYING_SQUIRREL_CONFIG, squirrel,
         {fsCatalogue, "<clip name=\"FSLevelLayout\"", "name=\"leafContainer_top\"", "name=\"leaves\""},
         "no child \"leafContainer_top\" in the level \"FSLevelLayout\""},
        {"a fruit without the clip that falls", ConfigurationFiles::FLYING_SQUIRREL_CONFIG, squirrel,
         {fsCatalogue, "<placed name=\"Lemon\"", "name=\"collectableClip\"", "name=\"fruit\""},
         "no child \"collectableClip\" in the holder \"Lemon\" in the level \"FSLevelLayout\""},
        {"Nuna without a state", ConfigurationFiles::FLYING_SQUIRREL_CONFIG, squirrel,
         {fs, "<placed name=\"KitRunAnim\"", "name=\"complete\"", "name=\"cheer\""},
         "no label \"complete\" on Nuna's \"animation\""},
        {"Bix without his boost", ConfigurationFiles::FLYING_SQUIRREL_CONFIG, squirrel,
         {fs, "<placed name=\"KitFlyAnim\"", "name=\"boostAnim\"", "name=\"boost\""},
         "no child \"boostAnim\" in Bix's \"animation\""},
        {"steering bounds the wrong way round", ConfigurationFiles::FLOWER_GRABBER_CONFIG, grabber,
         {fg, "<clip name=\"FGGameSceneSkin\"", "name=\"boundsRight\" x=\"550\"", "name=\"boundsRight\" x=\"50\""},
         "\"boundsLeft\" does not lie left of \"boundsRight\" in \"FGGameSceneSkin\""},
        {"a thrown flower without a kind", ConfigurationFiles::FLOWER_GRABBER_CONFIG, grabber,
         {fg, "<clip name=\"LobFlower\"", "<label name=\"c\" frame=\"3\"/>", ""},
         "no label \"c\" on the clip \"LobFlower\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole lists demands exactly one fault. A check that misses the damage fails
        // here, and so does one that reports follow-on faults for the same cause.
        EXPECT_EQ(faultsAfter(c.game, c.edit), std::vector<std::string>{viewPrefix(c.game, c.viewClass) + c.fault});
    }
}

}  // namespace
}  // namespace apptest
