/*
 * Builds the shelf in the constructor: it looks up a clip in the skin for each ingredient label,
 * puts a drag spawner in its place, and hands that to addItem for wiring. Solids are added before
 * sauces, and the list is sorted only after both passes, so selection order comes from the clip
 * names while layering in the skin follows the order of adding. A spawner's own signal is
 * forwarded through the manager's onSpawnSignal, so listeners subscribe in one place. destroy()
 * cuts these connections before it destroys the spawners.
 */
#include "app/view/teatime_table/components/ShelfItemSpawnerManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/view/common/dragdrop/DeviceBixNunaDragDropManager.h"
#include "app/view/common/dragdrop/SelectableClipButton.h"
#include "app/view/musical_garden/components/SpawnerPlacement.h"
#include "app/view/teatime_table/TeatimeTableDefinitions.h"
#include "app/view/teatime_table/components/drag_drop/SauceDraggableObjectSpawner.h"
#include "cranix/assets/IAssetProvider.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace app {

namespace {

using Definitions = TeatimeTableDefinitions;

// A name with fewer than four parts keeps the defaults: no neighbours and order 0, which sorts
// ahead of the positive orders.
struct ShelfName {
    std::string neighbourIDs;
    int order = 0;
};

// "ingredient_melon_7x1x11x9_10": the neighbours are the third part, the order the fourth.
ShelfName readShelfName(const std::string& name) {
    // Starting with one empty part means parts.back() is valid for the first character, even when
    // the name is empty or begins with "_".
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == '_') parts.emplace_back();
        else parts.back() += c;
    }
    ShelfName read;
    if (parts.size() > 2) read.neighbourIDs = parts[2];
    // The order becomes a number so that 2 sorts before 10, which a comparison of strings would
    // reverse. Text that does not start with a number gives 0.
    if (parts.size() > 3) read.order = std::atoi(parts[3].c_str());
    return read;
}

// The cast also yields null for a child that exists but is not a MovieClip, so both cases end in
// the same exception.
std::shared_ptr<runtime::MovieClip> shelfClip(const runtime::DisplayObjectContainer& skin, const std::string& label) {
    auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(skin.getChildByName(label));
    if (!clip) throw std::runtime_error("TTMakingSceneSkin2: missing shelf clip '" + label + "'");
    return clip;
}

runtime::ChildFactory classOf(const std::shared_ptr<cranix::IAssetProvider>& assets, const std::string& name) {
    assets->getClass(name);  // a missing class fails while the shelf is built
    // The factory shares ownership of the provider and looks the class up again on each call, so
    // it stays usable after the constructor returns.
    return [assets, name] { return assets->getClass(name); };
}

}  // namespace

ShelfItemSpawnerManager::ShelfItemSpawnerManager(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                                                 std::shared_ptr<DeviceBixNunaDragDropManager> dragManager,
                                                 std::shared_ptr<cranix::IAssetProvider> assets,
                                                 std::shared_ptr<SelectableClipButton> doneButton)
    : BixnunaSelectablesSelectionManager(std::move(skin), dragManager, assets), doneButton_(std::move(doneButton)) {
    // The label and class tables are read with the same index, so entry i of one must belong to
    // entry i of the other; reordering one alone would pair a clip with the wrong ingredient.
    for (size_t i = 0; i < Definitions::SHELF_INGREDIENTS.size(); ++i) {
        const auto& label = Definitions::SHELF_INGREDIENTS[i];
        // The skin parameter was moved into the base class, so the member has to be read through
        // this-> here.
        const auto clip = shelfClip(*this->skin, label);
        const auto name = readShelfName(clip->name());
        addItem(placeSpawner<TeatimeDraggableObjectSpawner>(clip, classOf(assets, Definitions::DRAGGABLE_INGREDIENTS[i]),
                                                            label, name.neighbourIDs, name.order),
                *dragManager);
    }
    for (size_t i = 0; i < Definitions::SHELF_SAUCE_INGREDIENTS.size(); ++i) {
        const auto& label = Definitions::SHELF_SAUCE_INGREDIENTS[i];
        const auto clip = shelfClip(*this->skin, label);
        const auto name = readShelfName(clip->name());
        addItem(placeSpawner<SauceDraggableObjectSpawner>(
                    clip, classOf(assets, Definitions::DRAGGABLE_SAUCE_INGREDIENTS[i]), label,
                    classOf(assets, Definitions::SAUCE_LAYER_INGREDIENTS[i]), name.neighbourIDs, name.order,
                    Definitions::SAUCE_SPLOOGE_COLOURS[i], Definitions::SAUCE_SPLOOGE_HIGHLIGHT_COLOURS[i]),
                *dragManager);
    }
    // Being stable, the sort keeps items of equal order as they were added, a solid before a
    // sauce.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const auto& a, const auto& b) { return a->orderID() < b->orderID(); });
    for (const auto& item : items_) selectables_.push_back(item);
    if (doneButton_) selectables_.push_back(doneButton_);
}

void ShelfItemSpawnerManager::addItem(const std::shared_ptr<TeatimeDraggableObjectSpawner>& item,
                                      DeviceBixNunaDragDropManager& dragManager) {
    const auto tabIndices = Definitions::tabIndeciesByShelfItem();
    // at() throws for a label without a tab index, so a new shelf ingredient needs an entry in
    // that map too.
    item->setTabIndex(tabIndices.at(item->labelRef()));
    item->tabEnable();
    // The handler is stored in the item's own signal; a shared pointer in it would make the item
    // own itself and never be freed.
    const std::weak_ptr<TeatimeDraggableObjectSpawner> weak = item;
    item->onSpawnSignal.add([this, weak] {
        if (const auto taken = weak.lock()) onSpawnSignal.dispatch(taken);
    });
    skin->addChild(item);
    item->focusInSignal.add([this](std::shared_ptr<IBixnunaSelectable> selectable) { handleFocus(selectable); });
    dragManager.registerObject(item);
    items_.push_back(item);
}

void ShelfItemSpawnerManager::highlightDone() {
    if (!doneButton_) return;
    doneButton_->select();
    makeCurrent(doneButton_);
}

void ShelfItemSpawnerManager::enableFirstAvailableSelectable() {
    unselectAll();
    if (selectables_.empty()) return;
    // The front is the item with the lowest order, or the Done button when there are no items.
    selectables_.front()->select();
    makeCurrent(selectables_.front());
}

void ShelfItemSpawnerManager::destroy() {
    for (const auto& item : items_) {
        // The handlers capture a raw this, so they are removed before the item is destroyed and
        // cannot run on a manager that is gone.
        item->onSpawnSignal.removeAll();
        item->focusInSignal.removeAll();
        item->destroy();
    }
    onSpawnSignal.removeAll();
}

}  // namespace app
