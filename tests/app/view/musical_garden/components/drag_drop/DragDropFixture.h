/*
 * Drives a drag-and-drop manager with touches given in skin coordinates and collects the drops it
 * reports. The constructor lays out the stage and skin, and SetUp then makes the manager, so
 * spawner, spawnerOf and target, which register objects with it, need SetUp to have run. The touch
 * helpers add the skin's offset and go through the stage, as real input would, while record turns
 * the manager's drop events into entries of drops. Time stands still until frame moves the manual
 * clock.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/view/common/dragdrop/DeviceBixNunaDragDropManager.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggable.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggableDropEvent.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggableObjectSpawner.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDraggablePickUpEvent.h"
#include "app/view/musical_garden/components/drag_drop/DeviceDropTarget.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace dragtest {

// A clip showing a square of `size` points with its origin at the centre.
inline std::shared_ptr<runtime::MovieClip> square(double size, const std::string& name = "") {
    auto clip = std::make_shared<runtime::MovieClip>();
    clip->setName(name);
    clip->graphics().beginFill(0x88AA44);
    // For size 20 the rectangle runs from -10 to 10 on both axes, so setX and setY place the
    // middle of the square.
    clip->graphics().drawRect(-size / 2, -size / 2, size, size);
    clip->graphics().endFill();
    return clip;
}

// A 720x440 stage holding a 600x400 skin at (60, 20), so the stage shows a
// margin around it, and the games' manager on top of the skin.
struct DragDropFixture : ::testing::Test {
    // Shared pointers keep the item and its target alive for later checks, even after the manager
    // has let go of them.
    struct Dropped {
        std::string type;
        std::shared_ptr<app::DeviceDraggable> draggable;
        std::shared_ptr<app::DeviceDropTarget> target;
    };

    explicit DragDropFixture(bool withAlphaZone = false) {
        stage->addChild(skin);
        skin->setX(60), skin->setY(20);
        skin->graphics().beginFill(0xFFFFFF);
        skin->graphics().drawRect(0, 0, 600, 400);
        if (withAlphaZone) {
            // The zone covers x 450 to 550 and y 0 to 100 of the skin. It goes in here so that it
            // is already a child when SetUp makes the manager on the skin.
            auto zone = square(100, app::DeviceBixNunaDragDropManager::ALPHA_ZONE_NAME);
            zone->setX(500), zone->setY(50);
            skin->addChild(zone);
        }
    }

    void SetUp() override {
        manager = app::DeviceDragDropManager::make<app::DeviceBixNunaDragDropManager>(skin);
        skin->addChild(manager);
        // Both event types end in the same list; the stored type tells them apart.
        manager->addEventListener(app::DeviceDraggableDropEvent::DROP, [this](runtime::Event& e) { record(e); });
        manager->addEventListener(app::DeviceDraggableDropEvent::DROP_OVER, [this](runtime::Event& e) { record(e); });
    }
    void TearDown() override {
        // The manager is destroyed while its skin is still on the stage, and deferred releases run
        // last so that those queued by the two steps before are included.
        manager->destroy();
        stage->removeChildren();
        context.context().releaseDeferred();
    }

    void record(runtime::Event& e) {
        // The cast to a reference throws std::bad_cast if an event of another class arrives.
        auto& drop = dynamic_cast<app::DeviceDraggableDropEvent&>(e);
        drops.push_back({drop.type(), drop.draggable, drop.dropTarget});
    }

    // A source at a point of the skin, registered, giving items of a 20-point square.
    std::shared_ptr<app::DeviceDraggableObjectSpawner> spawner(double x, double y) {
        auto source = std::make_shared<app::DeviceDraggableObjectSpawner>(square(40), [] { return square(20); });
        source->setX(x), source->setY(y);
        // Index 0 puts the source behind everything already on the skin, so the manager stays on
        // top. The same holds for targets, and a later object lies beneath an earlier one.
        skin->addChildAt(source, 0);
        manager->registerObject(source);
        return source;
    }
    // A source like spawner() whose items are of class T.
    template <class T>
    std::shared_ptr<app::DeviceDraggableObjectSpawner> spawnerOf(double x, double y) {
        struct Source : app::DeviceDraggableObjectSpawner {
            using DeviceDraggableObjectSpawner::DeviceDraggableObjectSpawner;
            // Overriding the factory method takes the place of the item function, which is why
            // nullptr is passed for it below.
            std::shared_ptr<app::DeviceDraggable> factoryDraggable(int id) override {
                return std::make_shared<T>(square(20), id);
            }
        };
        auto source = std::make_shared<Source>(square(40), nullptr);
        source->setX(x), source->setY(y);
        skin->addChildAt(source, 0);
        manager->registerObject(source);
        return source;
    }
    std::shared_ptr<app::DeviceDropTarget> target(double x, double y, double size = 80) {
        // With the default size the target reaches 40 points to each side of (x, y).
        auto place = std::make_shared<app::DeviceDropTarget>(square(size));
        place->setX(x), place->setY(y);
        skin->addChildAt(place, 0);
        manager->registerObject(place);
        return place;
    }
    // Stage points of a skin point.
    static double sx(double x) { return x + 60; }
    static double sy(double y) { return y + 20; }
    // Skin point (100, 100) reaches the stage as (160, 120).
    void down(int id, double x, double y) { stage->touchBegin(id, sx(x), sy(y)); }
    void move(int id, double x, double y) { stage->touchMove(id, sx(x), sy(y)); }
    void up(int id, double x, double y) { stage->touchEnd(id, sx(x), sy(y)); }
    void frame() {
        // The clock moves first, so handlers of the frame event see the new time; deferred
        // releases come after them.
        context.advance(40);
        stage->dispatchEnterFrame();
        context.context().releaseDeferred();
    }
    // The skin position of an item.
    static runtime::Point where(const app::DeviceDraggable& item) {
        // An item's x and y are relative to its parent, which may change during a drag, so the
        // position goes through stage coordinates. The item must have a parent.
        runtime::Point global = item.parent()->localToGlobal({item.x(), item.y()});
        return {global.x - 60, global.y - 20};
    }
    std::shared_ptr<app::DeviceDraggable> held(size_t i) const { return manager->dragObjects().at(i); }

    // Members are built in this order and destroyed in reverse, so the context exists before the
    // display objects and outlives them.
    runtime::ManualContext context;
    std::shared_ptr<runtime::Stage> stage = std::make_shared<runtime::Stage>(720, 440);
    std::shared_ptr<runtime::MovieClip> skin = std::make_shared<runtime::MovieClip>();
    // Null until SetUp, so the constructor of a derived fixture cannot use it.
    std::shared_ptr<app::DeviceBixNunaDragDropManager> manager;
    std::vector<Dropped> drops;
};

}  // namespace dragtest
