#pragma once

#include <string>

#include "runtime/assets/AssetBuildHooks.h"
#include "runtime/display/MovieClip.h"

namespace app {

// A tile of a parallax layer, with the two parameters the level editor
// sets on each placed instance: `index`, its place in its layer, and
// `depth` (for background tiles: 0 the front layer, 1 the middle one).
class Tile : public runtime::MovieClip, public runtime::AssetBuildHooks {
public:
    Tile() { setClassName("Tile"); }

    int index = 0;
    int depth = 0;

    // "index" and "depth"; a value that is not a whole number leaves 0.
    void setAssetParameter(const std::string& name, const std::string& value) override;
};

}  // namespace app
