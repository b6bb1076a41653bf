#pragma once

#include "app/scene/BixNunaBaseScene.h"

namespace app {

// The scene of every game. While activated it hears the configuration's
// restart notifier; each notification rebuilds its view once from the
// default view element (the new view built while the old one still
// exists, then swapped in) and activates the scene again. A scene that a
// modal covered when the restart came (updates off) is left covered: its
// interaction and updates stay off, and the new view's sound paused, until
// the modal goes.
class GameScene : public BixNunaBaseScene {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.scene.GameScene";

    static const utils::ClassDescription& typeDescription();

    void activate() override;
    void deactivate() override;
    void destroy() override;

protected:
    virtual void onRestart();

private:
    void listenToRestart();
    void stopListeningToRestart();
};

}  // namespace app
