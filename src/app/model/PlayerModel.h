#pragma once

#include <any>

namespace app {

// The player's state for the run: one or two players, the score of the
// round, and the painting a game hands to its results screen. Plain values.
class PlayerModel {
public:
    bool isSinglePlayer() const { return isSinglePlayer_; }
    void setIsSinglePlayer(bool single) { isSinglePlayer_ = single; }

    unsigned score() const { return score_; }
    void setScore(unsigned score) { score_ = score; }

    // The painting's image; empty until a game stores one.
    const std::any& data() const { return data_; }
    void setData(std::any data) { data_ = std::move(data); }

    // The resolution scale of the canvas the image was taken from.
    double canvasScale() const { return canvasScale_; }
    void setCanvasScale(double scale) { canvasScale_ = scale; }

private:
    bool isSinglePlayer_ = true;
    unsigned score_ = 0;
    std::any data_;
    double canvasScale_ = 1;
};

}  // namespace app
