#pragma once

#include <memory>
#include <string>

#include "app/view/common/SkinContract.h"

namespace app {

class World;

// The build-time check of a side-scroller game view's level, for the
// configuration check: the skin's "container", the level of the view's
// `worldName` (a World with "character" and "leafContainer_top"), the
// "idle" and "hit" of every holder, tile rows that cover the view and one
// tile more, and the pickup-burst image classes. Faults are reported on
// the view element and name the symbol and the child.
class ScrollerLevelContract {
public:
    ScrollerLevelContract(cranix::ViewContract& contract, const std::string& defaultWorldName);

    // A fresh, off-stage instance of the level; null when it is missing.
    const std::shared_ptr<World>& level() const { return level_; }
    const std::string& worldName() const { return worldName_; }
    SkinContract& skin() { return skin_; }

private:
    void checkLevel();
    void checkHolders();
    void checkTileRows();

    SkinContract skin_;
    std::string worldName_;
    std::shared_ptr<World> level_;
};

}  // namespace app
