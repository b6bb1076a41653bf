#include "app/view/teatime_table/MakingSceneContract.h"

#include <string>

#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "cranix/check/ViewContract.h"
#include "runtime/display/MovieClip.h"

namespace app {

namespace {

using Definitions = TeatimeTableDefinitions;

class SkinCheck {
public:
    SkinCheck(cranix::ViewContract& contract, std::string skinName, runtime::MovieClip& skin)
        : contract_(contract), skinName_(std::move(skinName)), skin_(skin) {}

    void fail(const std::string& what) { contract_.fail(contract_.scene(), skinName_ + ": " + what); }

    std::shared_ptr<runtime::DisplayObject> part(const std::string& name) {
        auto child = skin_.getChildByName(name);
        if (!child) fail("no child \"" + name + "\"");
        return child;
    }

    void requireLabels(const std::string& name, std::initializer_list<const char*> labels) {
        const auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(part(name));
        if (!clip) return;
        for (const char* label : labels)
            if (!clip->hasLabel(label)) fail("\"" + name + "\" has no frame label \"" + label + "\"");
    }

    // At the skin's origin, untransformed, with a backing from its own origin over every slot.
    void requireSurface(const std::string& name, const std::vector<runtime::Point>& slots) {
        const auto surface = part(name);
        if (!surface) return;
        if (surface->x() != 0 || surface->y() != 0 || surface->scaleX() != 1 || surface->scaleY() != 1 ||
            surface->rotation() != 0)
            fail("\"" + name + "\" is not at the skin's origin untransformed");
        const auto bounds = surface->getBounds(surface.get());
        if (bounds.x > 0 || bounds.y > 0) fail("\"" + name + "\" has no backing from its origin");
        for (const auto& slot : slots) {
            if (slot.x < bounds.x + bounds.width && slot.y < bounds.y + bounds.height) continue;
            fail("the backing of \"" + name + "\" does not cover the stack");
            return;
        }
    }

    std::vector<runtime::Point> slotMarkers() {
        std::vector<runtime::Point> slots;
        const auto stack = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(part("foodStackSurface"));
        if (!stack) return slots;
        for (int n = 1; n <= 15; ++n) {
            const auto marker = stack->getChildByName("slotMarker" + std::to_string(n));
            if (marker) slots.push_back({marker->x(), marker->y()});
            else fail("\"foodStackSurface\" has no child \"slotMarker" + std::to_string(n) + "\"");
        }
        return slots;
    }

private:
    cranix::ViewContract& contract_;
    std::string skinName_;
    runtime::MovieClip& skin_;
};

void requireClasses(cranix::ViewContract& contract) {
    const auto& at = contract.scene();
    contract.requireSymbol(at, Definitions::INGREDIENT_BREAD, runtime::AssetKind::Class);
    for (const auto& ingredient : Definitions::INGREDIENTS) {
        contract.requireSymbol(at, ingredient.draggedClass, runtime::AssetKind::Class);
        contract.requireSymbol(at, ingredient.stackClass, runtime::AssetKind::Class);
        for (const char* burst : ingredient.particleClasses) contract.requireSymbol(at, burst, runtime::AssetKind::Class);
    }
}

}  // namespace

void MakingSceneContract::check(cranix::ViewContract& contract) {
    requireClasses(contract);
    const auto skinName = contract.scene().attribute("sceneSkinID");
    const auto skin = contract.requireClip(contract.scene(), skinName);
    if (!skin) return;
    SkinCheck check(contract, skinName, *skin);
    check.part("sandwichHitArea");
    check.part("plateMarker");
    check.requireLabels("buttonDone_10x0x0x0", {"up", "over", "disabled"});
    for (const auto& ingredient : Definitions::INGREDIENTS)
        check.requireLabels(ingredient.shelfLabel, {"full", "used", "over", "over_used"});
    const auto slots = check.slotMarkers();
    check.requireSurface("foodStackSurface", slots);
    check.requireSurface("particleDrawSurface", slots);
}

}  // namespace app
