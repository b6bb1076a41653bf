#pragma once

#include <memory>
#include <string>

#include "cranix/scene/AbstractSceneManagerSceneParams.h"

namespace cranix {

class Config;

// The init parameters of a configured scene: the base ones and the configuration.
struct SynaptaSceneParams : AbstractSceneManagerSceneParams {
    explicit SynaptaSceneParams(std::shared_ptr<Config> config, std::string sceneName = {},
                                std::shared_ptr<runtime::DisplayObjectContainer> surface = {},
                                bool manageUpdate = false)
        : AbstractSceneManagerSceneParams(std::move(sceneName), std::move(surface), manageUpdate),
          config(std::move(config)) {}

    std::shared_ptr<Config> config;
};

}  // namespace cranix
