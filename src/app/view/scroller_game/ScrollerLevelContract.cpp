/*
 * Does the whole check in the constructor: first the skin and the burst classes, which need no
 * level, then the level's own children. The level checks run only once the clip has proved to be a
 * World, so the private methods use level_ without testing it. Their faults go through skin_, with
 * the level's name in the text. The tile arithmetic uses the same overlap as TileableSkyBoxLayer
 * and must change with it.
 */
#include "app/view/scroller_game/ScrollerLevelContract.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/view/scroller_game/Character.h"
#include "app/view/scroller_game/ContainerClip.h"
#include "app/view/scroller_game/ScrollerGameController.h"
#include "app/view/scroller_game/camera/TileableSkyBoxLayer.h"
#include "app/view/scroller_game/physics_utils/World.h"
#include "app/view/scroller_game/tiles/Background.h"
#include "app/view/scroller_game/tiles/Foreground.h"
#include "cranix/check/ViewContract.h"
#include "runtime/assets/AssetKind.h"
#include "runtime/display/MovieClip.h"

namespace app {

namespace {
constexpr double kViewWidth = 720;
std::string quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

ScrollerLevelContract::ScrollerLevelContract(cranix::ViewContract& contract, const std::string& defaultWorldName)
    : skin_(contract) {
    if (skin_.skin()) skin_.requireSkinChild("container");
    const auto& view = contract.view();
    worldName_ = view.hasAttribute("worldName") ? view.attribute("worldName") : defaultWorldName;
    // Checked before the level is made, so that missing burst classes are found even when the
    // constructor returns early below.
    for (const auto& [kind, names] : ScrollerGameController::pickupBurstKinds())
        for (const auto& name : names) contract.requireSymbol(view, name, runtime::AssetKind::Class);
    const auto clip = contract.requireClip(view, worldName_);
    if (!clip) return;
    level_ = std::dynamic_pointer_cast<World>(clip);
    if (!level_) {
        skin_.fail(quoted(worldName_) + " is no level: its class is not a World");
        return;
    }
    checkLevel();
}

void ScrollerLevelContract::checkLevel() {
    const std::string where = "the level " + quoted(worldName_);
    skin_.requireChild<Character>(*level_, "character", where);
    skin_.requireChild<runtime::DisplayObjectContainer>(*level_, "leafContainer_top", where);
    checkHolders();
    checkTileRows();
}

void ScrollerLevelContract::checkHolders() {
    // Looks at direct children only; a holder nested in another container is not visited.
    for (const auto& child : level_->children()) {
        auto* holder = dynamic_cast<ContainerClip*>(child.get());
        if (!holder) continue;
        // The labels are looked for on the child "animation" if it is a MovieClip; with no such
        // child, or one of another class, the holder's own timeline must have them.
        auto animation = std::dynamic_pointer_cast<runtime::MovieClip>(holder->getChildByName("animation"));
        const runtime::MovieClip& clip = animation ? *animation : *holder;
        const std::string where = "the holder " + quoted(holder->className()) +
                                  (animation ? "'s \"animation\"" : "") + " in " + quoted(worldName_);
        for (const char* label : {ContainerClip::IDLE_LABEL, ContainerClip::HIT_LABEL})
            skin_.requireLabel(clip, label, where);
    }
}

void ScrollerLevelContract::checkTileRows() {
    struct Row {
        const char* name;
        std::vector<double> widths;
    };
    // The order matters: a Background's depth, 0 or 1, is used as the index into this array, and
    // foreground tiles go to index 2. Backgrounds of any other depth belong to no row.
    Row rows[] = {{"front background", {}}, {"middle background", {}}, {"foreground", {}}};
    for (const auto& child : level_->children()) {
        if (auto* background = dynamic_cast<Background*>(child.get())) {
            if (background->depth == 0 || background->depth == 1) rows[background->depth].widths.push_back(child->width());
        } else if (dynamic_cast<Foreground*>(child.get())) {
            rows[2].widths.push_back(child->width());
        }
    }
    for (const auto& row : rows) {
        // A level may lack a row altogether; the skip also keeps max_element below from being
        // dereferenced on an empty list.
        if (row.widths.empty()) continue;
        // Neighbours share OVERLAP points, so n tiles lose n - 1 overlaps: three tiles of 500 span
        // 1500 - 2 = 1498.
        double span = -TileableSkyBoxLayer::OVERLAP * (static_cast<double>(row.widths.size()) - 1);
        for (double w : row.widths) span += w;
        const double widest = *std::max_element(row.widths.begin(), row.widths.end());
        // The first tile moves to the far end only once it has left the view, and until then the
        // others must cover the view alone. Hence the extra tile, taken as the widest: three tiles
        // of 500 pass with 1498 against 1220, two of 700 fail with 1399 against 1420. The message
        // rounds the span down, so that 1419.6 is not reported as 1420.
        if (span < kViewWidth + widest)
            skin_.fail("the " + std::string(row.name) + " tiles of " + quoted(worldName_) + " span " +
                       std::to_string(static_cast<int>(std::floor(span))) + " points, less than the view's " +
                       std::to_string(static_cast<int>(kViewWidth)) + " and one tile more");
    }
}

}  // namespace app
