/*
 * Sets up the objects shared by one run and releases the stage at its end.
 */
#include "cranix/synapta/Config.h"

#include "cranix/scene/NavigationTable.h"
#include "runtime/display/Stage.h"

namespace cranix {

Config::Config(const runtime::Rectangle& applicationRect, std::shared_ptr<runtime::Stage> applicationStage)
    : navigationTable(std::make_shared<NavigationTable>()),
      restartSignal(std::make_shared<runtime::Signal<>>()),
      applicationRect_(applicationRect),
      applicationStage_(std::move(applicationStage)) {}

Config::~Config() = default;

runtime::XmlElement Config::rootSceneNode() const { return configData().child("scene"); }

void Config::destroy() {
    // Only the listeners go: the signal object remains, so holders of it can still dispatch. The
    // pointer is public and may have been cleared, hence the test.
    if (restartSignal) restartSignal->removeAll();
    applicationRect_ = {};
    applicationStage_.reset();
}

}  // namespace cranix
