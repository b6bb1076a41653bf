#pragma once

#include <memory>
#include <optional>

#include "app/view/flying_squirrel/FlyingSquirrelCharacter.h"

namespace app {

class CameraView2D;

// Nuna in the flying squirrel game: she runs along the ground, held 170
// points from the left edge of the view (the camera's container clip has
// scrolled by as much as the level moved), and catches what falls on her.
// No force moves her. Her body is a box the size of her child "collider",
// centred on it, tagged "runningplayer" and without bounce. Her speed is
// how far she moved since the previous step over a frame of 0.04 s.
//
// The "panting" events of her animation are sent on from her as her own.
class RunningCharacter : public FlyingSquirrelCharacter {
public:
    static constexpr double VIEW_X = 170;
    static constexpr double FRAME_SECONDS = 0.04;
    static constexpr const char* PANTING = "panting";

    RunningCharacter();

    // Set by the game controller: it holds her place on the screen.
    std::shared_ptr<CameraView2D> cameraView;
    // Bix; nothing of him is read yet.
    void setCharacterToTrack(std::shared_ptr<Character> character) { characterToTrack_ = std::move(character); }

    double speed() const override;
    void fixedUpdate(runtime::Event& event) override;
    void destroy() override;

protected:
    void create() override;
    void shapes() override;

private:
    void onPanting(runtime::Event& event);

    std::weak_ptr<Character> characterToTrack_;
    std::optional<double> previousX_;
};

}  // namespace app
