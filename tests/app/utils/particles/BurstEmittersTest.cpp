/*
 * Runs the preset burst emitters without a display loop: start() throws a blast at once, and
 * update() ages it by a chosen number of seconds. The tests count particles, check their lifetime,
 * starting circle and speed, and follow which image class a blast carries into the renderer's
 * stamps. A ManualContext is set up before the emitters are made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "app/utils/particles/CrumbsEmitter.h"
#include "app/utils/particles/CustomImagesEmitter.h"
#include "app/utils/particles/FlowerParticlesEmitter.h"
#include "app/utils/particles/SeedParticleEmitter.h"
#include "app/utils/particles/ShelfItemSelectionEmitter.h"
#include "runtime/core/Context.h"
#include "runtime/display/Shape.h"
#include "runtime/particles/BitmapRenderer.h"

namespace {

using runtime::particles::Emitter;

// Makes a factory that builds a new small circle per call, tagged with a class name by which tests
// recognise it. The name is captured by value because the factory outlives the argument.
runtime::ChildFactory imageClass(const std::string& name) {
    return [name] {
        auto shape = std::make_shared<runtime::Shape>();
        shape->setClassName(name);
        shape->graphics().beginFill(0x336699);
        shape->graphics().drawCircle(0, 0, 3);
        return shape;
    };
}

// Duplicates collapse in the set, and a particle without an image counts as an empty name.
std::set<std::string> imageNames(const Emitter& emitter) {
    std::set<std::string> names;
    for (const auto& p : emitter.particles()) names.insert(p.image ? p.image->className() : "");
    return names;
}

struct Preset {
    const char* name;
    std::function<std::shared_ptr<Emitter>()> make;
    size_t perStart;
};

TEST(BurstEmitters, EachStartThrowsOneBlastOfThePresetsCount) {
    const Preset presets[] = {
        {"base", [] { return std::make_shared<app::CustomImagesEmitter>(); }, 7},
        {"flower", [] { return std::make_shared<app::FlowerParticlesEmitter>(); }, 3},
        {"seed", [] { return std::make_shared<app::SeedParticleEmitter>(); }, 10},
        {"shelf", [] { return std::make_shared<app::ShelfItemSelectionEmitter>(); }, 10},
        {"crumbs", [] { return std::make_shared<app::CrumbsEmitter>(std::vector{imageClass("Crumb")}); }, 1},
    };
    for (const auto& preset : presets) {
        runtime::ManualContext context;
        auto emitter = preset.make();
        emitter->start();
        EXPECT_EQ(emitter->particles().size(), preset.perStart) << preset.name;
        // Too short a step for the first blast to die, so seven base particles become fourteen.
        emitter->update(0.04);
        emitter->start();
        EXPECT_EQ(emitter->particles().size(), 2 * preset.perStart) << preset.name << ": two blasts at once";
    }
}

TEST(BurstEmitters, BaseParticlesLiveOneSecondAndCrumbsTwo) {
    runtime::ManualContext context;
    auto base = std::make_shared<app::CustomImagesEmitter>();
    auto crumbs = std::make_shared<app::CrumbsEmitter>(std::vector{imageClass("Crumb")});
    base->start(), crumbs->start();
    base->update(0.5), crumbs->update(0.5);
    // Halfway through a one-second life a linear fade would give 0.5; 0.75 fits 1 - 0.5 * 0.5, and
    // alpha has the same value as energy.
    for (const auto& p : base->particles()) EXPECT_DOUBLE_EQ(p.energy, 0.75);
    for (const auto& p : base->particles()) EXPECT_DOUBLE_EQ(p.alpha, 0.75);
    base->update(0.5), crumbs->update(0.5);
    EXPECT_TRUE(base->particles().empty());
    EXPECT_EQ(crumbs->particles().size(), 1u);
    // Brings the crumbs to 1.99 seconds, just short of their end; the next step makes it 2.
    crumbs->update(0.99);
    EXPECT_EQ(crumbs->particles().size(), 1u);
    crumbs->update(0.01);
    EXPECT_TRUE(crumbs->particles().empty());
}

TEST(BurstEmitters, BaseParticlesStartNearTheEmitterAndFlyOutAtRingSpeeds) {
    runtime::ManualContext context(3);
    auto emitter = std::make_shared<app::CustomImagesEmitter>();
    emitter->setX(200), emitter->setY(100);
    // Twenty blasts of seven give 140 particles to try the limits on. No update runs, so the
    // positions are the starting ones.
    for (int i = 0; i < 20; ++i) emitter->start();
    for (const auto& p : emitter->particles()) {
        EXPECT_LE(std::hypot(p.x - 200, p.y - 100), 10 + 1e-9);
        const double speed = std::hypot(p.velX, p.velY);
        EXPECT_GE(speed, 10 - 1e-9);
        EXPECT_LE(speed, 70 + 1e-9);
    }
}

TEST(BurstEmitters, SkinsShowTheFirstClassAndANewSetChangesOnlyLaterBursts) {
    runtime::ManualContext context;
    auto emitter = std::make_shared<app::SeedParticleEmitter>();
    emitter->setParticleSkins({imageClass("A"), imageClass("B")});
    emitter->start();
    EXPECT_EQ(imageNames(*emitter), std::set<std::string>{"A"});
    emitter->setParticleSkins({imageClass("C")});
    emitter->start();
    EXPECT_EQ(imageNames(*emitter), (std::set<std::string>{"A", "C"}));
    // A blast of the seed emitter has ten particles and the older ones come first, so these must
    // still show A.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(emitter->particles()[i].image->className(), "A");
}

TEST(BurstEmitters, ABurstBeforeAnySkinsDrawsNothingAndDestroyClearsAll) {
    runtime::ManualContext context;
    auto renderer = std::make_shared<runtime::particles::BitmapRenderer>(runtime::Rectangle{0, 0, 720, 440});
    auto emitter = std::make_shared<app::CustomImagesEmitter>();
    renderer->addEmitter(emitter);
    emitter->setX(100), emitter->setY(100);
    emitter->start();
    EXPECT_EQ(emitter->particles().size(), 7u);
    EXPECT_TRUE(renderer->stamps().empty());
    emitter->setParticleSkins({imageClass("A")});
    emitter->start();
    // Fourteen particles are alive, but the first seven have no image and leave no stamp.
    EXPECT_EQ(renderer->stamps().size(), 7u);
    emitter->destroy();
    EXPECT_TRUE(emitter->particles().empty());
    EXPECT_TRUE(renderer->stamps().empty());
    emitter->start();
    EXPECT_TRUE(renderer->stamps().empty()) << "no image set after destroy";
}

}  // namespace
