/*
 * Covers the two particle bursts of the flower game, petals and leaves, with the same expectations
 * for both apart from their lifetimes. Each start adds ten particles, a pool of twenty images is
 * filled from the given classes, and the particles move and die on the stage's frame event. Random
 * numbers and time come from a scripted context, which makes image order and the last living frame
 * exact.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/view/flower_grab/FlowerGrabLeafEmitter.h"
#include "app/view/flower_grab/FlowerGrabParticleEmitter.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/particles/BitmapRenderer.h"
#include "utils/ScriptedRandomContext.h"

namespace {

// The class name is stamped on the shape so that the pool can later tell which factory made each
// image.
runtime::ChildFactory imageClass(const std::string& name) {
    return [name] {
        auto shape = std::make_shared<runtime::Shape>();
        shape->setClassName(name);
        return shape;
    };
}

// Exposes the image pool.
template <class Base>
struct Probe : Base {
    std::vector<std::string> pool() const {
        std::vector<std::string> names;
        // The pool is missing until skins are set. "this->" is required because the member belongs
        // to a base that depends on the template parameter.
        if (this->sharedImagesInitializer)
            for (const auto& image : this->sharedImagesInitializer->images()) names.push_back(image->className());
        return names;
    }
};

struct Kind {
    const char* name;
    std::function<std::shared_ptr<runtime::particles::Emitter>()> make;
};

const Kind kinds[] = {
    {"petals", [] { return std::make_shared<app::FlowerGrabParticleEmitter>(); }},
    {"leaves", [] { return std::make_shared<app::FlowerGrabLeafEmitter>(); }},
};

TEST(FlowerGrabEmitters, OneStartThrowsTen) {
    for (const auto& kind : kinds) {
        testutil::ScriptedRandomContext random{{0.3, 0.7}};
        auto emitter = kind.make();
        emitter->start();
        EXPECT_EQ(emitter->particles().size(), 10u) << kind.name;
        // A second start adds to the living particles instead of replacing them.
        emitter->start();
        EXPECT_EQ(emitter->particles().size(), 20u) << kind.name;
    }
}

template <class Emitter>
void checkSkins(const char* name) {
    testutil::ScriptedRandomContext random{{0.1, 0.5, 0.9, 0.4}};
    Probe<Emitter> emitter;
    emitter.setParticleSkins({imageClass("A")});
    EXPECT_EQ(emitter.pool(), std::vector<std::string>(20, "A")) << name;
    emitter.setParticleSkins({imageClass("A"), imageClass("B"), imageClass("C")});
    std::vector<std::string> expected;
    // Three classes times the draws 0.1, 0.5, 0.9 and 0.4 give 0.3, 1.5, 2.7 and 1.2, that is A,
    // B, C, B. Twenty images use the four draws five times over, so the earlier pool leaves the
    // script at its beginning.
    const char* cycle[] = {"A", "B", "C", "B"};
    for (int i = 0; i < 20; ++i) expected.push_back(cycle[i % 4]);
    EXPECT_EQ(emitter.pool(), expected) << name << ": one draw per image";
}

TEST(FlowerGrabEmitters, EachOfTheTwentyImagesTakesItsOwnClass) {
    checkSkins<app::FlowerGrabParticleEmitter>("petals");
    checkSkins<app::FlowerGrabLeafEmitter>("leaves");
}

// Both ageing actions count (the base's and the burst's own), so petals live
// 1 s and leaves 1.75 s; the frame clock moves them whatever the game does.
TEST(FlowerGrabEmitters, BurstsMoveOnTheFrameClockAndLiveHalfTheirLifetime) {
    struct Life {
        std::shared_ptr<runtime::particles::Emitter> emitter;
        int lastFrame;
    };
    testutil::ScriptedRandomContext random{{0.3, 0.6, 0.8}};
    runtime::Stage stage(720, 440);
    auto renderer = std::make_shared<runtime::particles::BitmapRenderer>(runtime::Rectangle{0, 0, 720, 440});
    // Frames last 40 ms. Petals are alive at 24 * 40 = 960 ms and gone at 1000; leaves are alive
    // at 43 * 40 = 1720 ms and gone at 1760, past their 1750.
    std::vector<Life> lives = {{kinds[0].make(), 24}, {kinds[1].make(), 43}};
    for (auto& life : lives) {
        renderer->addEmitter(life.emitter);
        life.emitter->setX(300), life.emitter->setY(200);
        life.emitter->start();
    }
    auto x0 = lives[0].emitter->particles()[0].x;
    for (int frame = 1; frame <= 44; ++frame) {
        // The clock moves before the frame event, so that each frame sees 40 ms gone by.
        random.manual().advance(40);
        stage.dispatchEnterFrame();
        if (frame == 1) {
            EXPECT_NE(lives[0].emitter->particles()[0].x, x0) << "moved without any game update";
        }
        for (auto& life : lives) {
            if (frame == life.lastFrame) {
                EXPECT_FALSE(life.emitter->particles().empty()) << frame;
            }
            if (frame == life.lastFrame + 1) {
                EXPECT_TRUE(life.emitter->particles().empty()) << frame;
            }
        }
    }
}

}  // namespace
