#pragma once

#include <memory>
#include <vector>

#include "cranix/manager/IDestroyable.h"
#include "cranix/manager/IUpdatable.h"

namespace runtime {
class DisplayObjectContainer;
}

namespace app {

class UpdatebleIncidental;

// The ambient clips of a game skin: its direct children whose class name
// contains "Incidental" (nested clips are not searched; a child that is no
// frame clip is left alone), stepped in child order on each update while
// enabled. Starts disabled; the view's update manager enables it.
class ViewIncidentalManager : public cranix::IUpdatable, public cranix::IDestroyable {
public:
    static constexpr const char* INCIDENTAL_MARK = "Incidental";

    explicit ViewIncidentalManager(const std::shared_ptr<runtime::DisplayObjectContainer>& skin);
    ~ViewIncidentalManager() override;

    void update() override;
    void enableUpdate() override { _updateEnabled = true; }
    void disableUpdate() override { _updateEnabled = false; }
    bool updateEnabled() const override { return _updateEnabled; }
    // Destroys every ambient clip (no timer is left), then drops the list.
    void destroy() override;

    const std::vector<std::shared_ptr<UpdatebleIncidental>>& incidentalList() const { return incidentals; }

private:
    bool _updateEnabled = false;
    std::vector<std::shared_ptr<UpdatebleIncidental>> incidentals;
};

}  // namespace app
