/*
 * Checks the making scene's assets in two stages: classes and sounds first, then the skin's
 * children, labels and geometry. The slot markers' positions are gathered once and both drawing
 * surfaces are measured against them.
 */
#include "app/view/teatime_table/MakingSceneContract.h"

#include <string>
#include <vector>

#include "app/view/common/SkinContract.h"
#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "cranix/check/ViewContract.h"
#include "runtime/display/MovieClip.h"

namespace app {

namespace {

using Definitions = TeatimeTableDefinitions;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// A clip that is not found ends the check here, so its labels are not tested.
void requireLabels(SkinContract& check, const std::string& name, std::initializer_list<const char*> labels) {
    const auto clip = check.requireSkinChild<runtime::MovieClip>(name);
    if (!clip) return;
    for (const char* label : labels) check.requireLabel(*clip, label, quoted(name));
}

// Gives the markers' positions in the stack surface's own coordinates. A marker that is not found
// is left out, so the list may hold fewer than 15 points, or none without the surface.
std::vector<runtime::Point> slotMarkers(SkinContract& check) {
    std::vector<runtime::Point> slots;
    const auto stack = check.requireSkinChild<runtime::DisplayObjectContainer>("foodStackSurface");
    if (!stack) return slots;
    for (int n = 1; n <= 15; ++n)
        if (const auto marker = check.requireChild(*stack, "slotMarker" + std::to_string(n), "\"foodStackSurface\""))
            slots.push_back({marker->x(), marker->y()});
    return slots;
}

// The landing, the pour's rectangle and its canvas mix the surfaces' spaces
// with the skin's: each stands at the skin's origin untransformed, and its
// backing from its own origin covers the stack, so the sandwich's picture
// holds the whole sandwich and the drops live down to it.
void requireSurface(SkinContract& check, const std::string& name, const std::vector<runtime::Point>& slots) {
    const auto surface = check.requireSkinChild(name);
    if (!surface) return;
    // The comparison is exact, with no tolerance: an x of 0.05 already fails.
    if (surface->x() != 0 || surface->y() != 0 || surface->scaleX() != 1 || surface->scaleY() != 1 ||
        surface->rotation() != 0)
        check.fail(quoted(name) + " is not at the skin's origin untransformed");
    // Measured in the surface's own space. Slots from the other surface can be compared with it
    // only because both are required to share the skin's origin, scale and rotation.
    const auto bounds = surface->getBounds(surface.get());
    bool covers = bounds.x <= 0 && bounds.y <= 0;
    // The right and bottom edges are exclusive: bounds from -5 with a width of 300 end at 295, so
    // a slot at x 295 is not covered. With no slots, only the origin test counts.
    for (const auto& slot : slots) covers = covers && slot.x < bounds.x + bounds.width && slot.y < bounds.y + bounds.height;
    if (!covers) check.fail(quoted(name) + " has no backing from its origin over the stack");
}

void requireClasses(SkinContract& check) {
    check.requireClasses({Definitions::INGREDIENT_BREAD});
    for (const auto& ingredient : Definitions::INGREDIENTS) {
        check.requireClasses({ingredient.draggedClass, ingredient.stackClass});
        check.requireClasses({ingredient.particleClasses[0], ingredient.particleClasses[1]});
    }
}

}  // namespace

void MakingSceneContract::check(cranix::ViewContract& contract) {
    SkinContract check(contract);
    requireClasses(check);
    check.requireSounds({"music", "intro", "instructions", "timeout", "correct", "ingredient_picked_up",
                         "Ingredient_Dropped_SFX", "ingredient_added", "splooge", "teatime_making_timeout_01"});
    // Classes and sounds are already checked by now; everything below needs the skin.
    if (!check.skin()) return;
    check.requireSkinChild("sandwichHitArea");
    check.requireSkinChild("plateMarker");
    requireLabels(check, "buttonDone_10x0x0x0", {"up", "over", "disabled"});
    for (const auto& ingredient : Definitions::INGREDIENTS)
        requireLabels(check, ingredient.shelfLabel, {"full", "used", "over", "over_used"});
    const auto slots = slotMarkers(check);
    requireSurface(check, "foodStackSurface", slots);
    requireSurface(check, "particleDrawSurface", slots);
}

}  // namespace app
