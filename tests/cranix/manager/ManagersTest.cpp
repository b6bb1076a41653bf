/*
 * Checks how the update, interaction, activation and destruction managers pass a call on to their
 * registered objects. Probe objects write each call to one shared journal, and take empties it, so
 * an expectation covers just the calls made since the previous take. Hooks run inside a call and
 * change the manager in the middle of its walk. Update and interaction switches fan out only when
 * the state changes, whereas activation passes on each call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cranix/manager/ActivatableManager.h"
#include "cranix/manager/DestroyableManager.h"
#include "cranix/manager/InteractableManager.h"
#include "cranix/manager/UpdateManager.h"

namespace {

using namespace cranix;
using Calls = std::vector<std::string>;

// Takes part in all four lifecycles and writes "<name>.<call>" to a shared
// journal; a hook can run inside any call to mutate the manager mid-walk.
class Probe : public IUpdatable, public IDestroyable, public IActivatable, public IInteractable {
public:
    // The journal is kept by reference and must outlive the probe.
    Probe(std::string name, Calls& journal) : name_(std::move(name)), journal_(journal) {}

    void update() override { note("update"); }
    // The flag changes before the note, so a hook already sees the new state.
    void enableUpdate() override { updates_ = true; note("enableUpdate"); }
    void disableUpdate() override { updates_ = false; note("disableUpdate"); }
    bool updateEnabled() const override { return updates_; }
    void destroy() override { note("destroy"); }
    void activate() override { note("activate"); }
    void deactivate() override { note("deactivate"); }
    void enableInteraction() override { note("enableInteraction"); }
    void disableInteraction() override { note("disableInteraction"); }
    bool isInteractable() const override { return true; }

    // Changes the flag without a journal entry, the way an object might switch itself off.
    void setUpdates(bool on) { updates_ = on; }
    // Keyed by the bare call name, such as "update", without the probe's name.
    std::map<std::string, std::function<void()>> hooks;

private:
    // The entry is written before the hook runs, so a call whose hook throws still shows up in the
    // journal.
    void note(const std::string& call) {
        journal_.push_back(name_ + "." + call);
        if (auto hook = hooks.find(call); hook != hooks.end()) hook->second();
    }

    std::string name_;
    Calls& journal_;
    // Starts true, so a probe is stepped even if no manager has ever enabled it.
    bool updates_ = true;
};

class Managers : public ::testing::Test {
protected:
    std::shared_ptr<Probe> probe(const std::string& name) {
        return std::make_shared<Probe>(name, journal);
    }
    // Hands over the recorded calls and leaves the journal empty in one step.
    Calls take() { return std::exchange(journal, {}); }

    Calls journal;
};

// Every fan-out calls a doubly registered object twice; one unregister
// removes only the first of the two.
TEST_F(Managers, DuplicatesAreCalledTwiceByEveryFanOut) {
    struct Case {
        const char* name;
        // Registers a, b and a again, after putting the manager into the state its fan-out needs.
        // Updates are switched on first, because a disabled manager steps nobody. Interaction is
        // switched off first, so that enabling it is a real change.
        std::function<void(std::shared_ptr<Probe>, std::shared_ptr<Probe>)> fill;
        std::function<void()> fanOut;
        std::function<bool(std::shared_ptr<Probe>)> unregister;
        Calls expected;
    };
    UpdateManager updates;
    InteractableManager interaction;
    ActivatableManager activation;
    DestroyableManager destruction;
    const Case cases[] = {
        {"update",
         [&](auto a, auto b) { updates.enableUpdate(); updates.registerObject(a); updates.registerObject(b); updates.registerObject(a); },
         [&] { updates.update(); },
         [&](auto a) { return updates.unregister(a); },
         {"a.update", "b.update", "a.update"}},
        {"interaction",
         [&](auto a, auto b) { interaction.disableInteraction(); interaction.registerObject(a); interaction.registerObject(b); interaction.registerObject(a); },
         [&] { interaction.enableInteraction(); interaction.disableInteraction(); },
         [&](auto a) { return interaction.unregister(a); },
         {"a.enableInteraction", "b.enableInteraction", "a.enableInteraction",
          "a.disableInteraction", "b.disableInteraction", "a.disableInteraction"}},
        {"activation",
         [&](auto a, auto b) { activation.registerObject(a); activation.registerObject(b); activation.registerObject(a); },
         [&] { activation.activate(); },
         [&](auto a) { return activation.unregister(a); },
         {"a.activate", "b.activate", "a.activate"}},
        {"destruction",
         [&](auto a, auto b) { destruction.registerObject(a); destruction.registerObject(b); destruction.registerObject(a); },
         [&] { destruction.destroy(); },
         [&](auto a) { return destruction.unregister(a); },
         {"a.destroy", "b.destroy", "a.destroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = probe("a"), b = probe("b");
        c.fill(a, b);
        // Drops the calls caused by registration itself, such as the enableUpdate sent to objects
        // joining a running UpdateManager.
        take();
        c.fanOut();
        EXPECT_EQ(take(), c.expected);
    }
    auto a = probe("a"), b = probe("b");
    // Clears the probes left over from the activation case, so the list below holds just a, b, a.
    activation.destroy();
    activation.registerObject(a);
    activation.registerObject(b);
    activation.registerObject(a);
    EXPECT_TRUE(activation.unregister(a));
    // Removing the first a from a, b, a leaves b, a. Removing the last one would have left a, b.
    EXPECT_EQ(activation.registeredObjs(), (std::vector<ActivatableManager::Object>{b, a}));
    EXPECT_FALSE(activation.unregister(probe("stranger")));
}

TEST_F(Managers, NullIsRefusedBeforeAnythingIsCalled) {
    UpdateManager updates;
    EXPECT_THROW(updates.registerObject(nullptr), std::invalid_argument);
    EXPECT_TRUE(updates.registeredObjs().empty());
}

// a joins while updates are off and is told to disable, and b joins while they are on and is told
// to enable. Registration thus brings an object into line with the manager at once.
TEST_F(Managers, UpdateManagerBringsNewcomersToItsState) {
    UpdateManager updates;
    auto a = probe("a"), b = probe("b");
    updates.registerObject(a);
    updates.enableUpdate();
    updates.registerObject(b);
    EXPECT_EQ(take(), (Calls{"a.disableUpdate", "a.enableUpdate", "b.enableUpdate"}));
}

TEST_F(Managers, UpdateSwitchesFanOutOnlyOnStateChange) {
    UpdateManager updates;
    auto a = probe("a"), b = probe("b");
    updates.enableUpdate();
    EXPECT_TRUE(updates.updateEnabled());
    updates.registerObject(a);
    updates.registerObject(b);
    // Must come after registration, which would have switched b on again.
    b->setUpdates(false);
    take();

    // Updates are already on, so no call goes out and b keeps its own choice to stay off.
    updates.enableUpdate();
    EXPECT_EQ(take(), Calls{});
    updates.update();
    EXPECT_EQ(take(), Calls{"a.update"});  // b switched itself off and is skipped
    updates.disableUpdate();
    updates.disableUpdate();
    updates.update();
    updates.enableUpdate();
    // The second disable and the update in between leave no trace. Enabling is a real change this
    // time and switches b back on as well.
    EXPECT_EQ(take(), (Calls{"a.disableUpdate", "b.disableUpdate", "a.enableUpdate", "b.enableUpdate"}));
    EXPECT_EQ(updates.registeredObjs().size(), 2u);
}

TEST_F(Managers, InteractableManagerStartsEnabledAndLeavesNewcomersAlone) {
    InteractableManager interaction;
    auto a = probe("a"), b = probe("b");
    EXPECT_TRUE(interaction.isInteractable());
    interaction.registerObject(a);
    interaction.enableInteraction();
    interaction.disableInteraction();
    // b joins while interaction is off but is not told so. It first hears from the manager when
    // interaction is enabled again.
    interaction.registerObject(b);
    interaction.disableInteraction();
    EXPECT_FALSE(interaction.isInteractable());
    interaction.enableInteraction();
    EXPECT_EQ(take(), (Calls{"a.disableInteraction", "a.enableInteraction", "b.enableInteraction"}));
}

TEST_F(Managers, ActivatableManagerFansOutOnEveryCall) {
    ActivatableManager activation;
    auto a = probe("a");
    activation.registerObject(a);
    activation.activate();
    activation.activate();
    activation.deactivate();
    EXPECT_EQ(take(), (Calls{"a.activate", "a.activate", "a.deactivate"}));
}

TEST_F(Managers, DestroyLeavesEveryManagerEmpty) {
    DestroyableManager destruction;
    UpdateManager updates;
    auto a = probe("a"), b = probe("b");
    destruction.registerObject(a);
    destruction.registerObject(b);
    updates.enableUpdate();
    updates.registerObject(a);
    take();

    destruction.destroy();
    // The first call emptied the list, so the second reaches nobody.
    destruction.destroy();
    EXPECT_EQ(take(), (Calls{"a.destroy", "b.destroy"}));
    EXPECT_TRUE(destruction.registeredObjs().empty());

    // The manager lets a go without destroying or disabling it, and falls back to the disabled
    // state.
    updates.destroy();
    EXPECT_EQ(take(), Calls{});
    EXPECT_FALSE(updates.updateEnabled());
    EXPECT_TRUE(updates.registeredObjs().empty());
}

// The update walk re-reads the length before every step.
TEST_F(Managers, UpdateWalkFollowsTheListAsItChanges) {
    // After a's hook the list is a, b, c, late. When b removes itself, c moves to index 1, which
    // the walk has just finished, so index 2 yields late.
    UpdateManager updates;
    updates.enableUpdate();
    auto a = probe("a"), b = probe("b"), c = probe("c"), late = probe("late");
    for (auto& p : {a, b, c}) updates.registerObject(p);
    a->hooks["update"] = [&] { updates.registerObject(late); };
    b->hooks["update"] = [&] { updates.unregister(b); };
    take();

    updates.update();
    // late joins and is stepped in the same walk; b leaves, so c waits a frame.
    EXPECT_EQ(take(), (Calls{"a.update", "late.enableUpdate", "b.update", "late.update"}));
    // Otherwise a would register late a second time in the next walk.
    a->hooks.clear();
    updates.update();
    EXPECT_EQ(take(), (Calls{"a.update", "c.update", "late.update"}));
}

// The other fan-outs go to the objects held when they start, skipping those
// unregistered meanwhile.
TEST_F(Managers, FanOutsUseASnapshotOfTheList) {
    ActivatableManager activation;
    auto a = probe("a"), b = probe("b"), late = probe("late");
    activation.registerObject(a);
    activation.registerObject(b);
    // The snapshot holds a and b. b is unregistered before its turn and gets no call, and late is
    // not in the snapshot, so it waits for the next activation.
    a->hooks["activate"] = [&] {
        activation.unregister(b);
        activation.registerObject(late);
    };
    activation.activate();
    EXPECT_EQ(take(), Calls{"a.activate"});
    a->hooks.clear();
    activation.activate();
    EXPECT_EQ(take(), (Calls{"a.activate", "late.activate"}));
}

TEST_F(Managers, AThrowingObjectStopsTheFanOutAndKeepsTheState) {
    UpdateManager updates;
    auto a = probe("a"), b = probe("b"), c = probe("c");
    for (auto& p : {a, b, c}) updates.registerObject(p);
    b->hooks["enableUpdate"] = [] { throw std::runtime_error("boom"); };
    take();

    // The exception leaves the fan-out at b, so c is never reached and the manager still counts as
    // disabled, although a has already been enabled.
    EXPECT_THROW(updates.enableUpdate(), std::runtime_error);
    EXPECT_EQ(take(), (Calls{"a.enableUpdate", "b.enableUpdate"}));
    EXPECT_FALSE(updates.updateEnabled());
    b->hooks.clear();
    // Because the state did not change, this goes to the whole list again, and a is enabled a
    // second time.
    updates.enableUpdate();
    EXPECT_EQ(take(), (Calls{"a.enableUpdate", "b.enableUpdate", "c.enableUpdate"}));
}

TEST_F(Managers, AnObjectThatLeavesDuringItsOwnUpdateStaysAliveUntilItReturns) {
    UpdateManager updates;
    updates.enableUpdate();
    std::weak_ptr<Probe> watch;
    {
        auto self = probe("self");
        watch = self;
        updates.registerObject(self);
        // Captures a raw pointer on purpose: a shared one stored in the probe's own hook would
        // keep the probe alive forever, and watch could not expire.
        self->hooks["update"] = [&updates, raw = self.get()] {
            updates.unregister(updates.registeredObjs().front());
            raw->setUpdates(false);  // touches the object after it was dropped
        };
    }
    // The manager holds the only lasting reference by now and gives it up inside the hook, so the
    // walk itself must keep the probe alive until update returns.
    updates.update();
    EXPECT_TRUE(watch.expired());
}

TEST_F(Managers, SendToEndOfQueueMovesWithoutSwitching) {
    UpdateManager updates;
    updates.enableUpdate();
    auto a = probe("a"), b = probe("b"), c = probe("c");
    updates.registerObject(a);
    updates.registerObject(b);
    take();
    // a moves behind b. c was never registered and is simply appended, and neither of them
    // receives an enable or disable call.
    updates.sendUpdatableToEndOfQueue(a);
    updates.sendUpdatableToEndOfQueue(c);
    updates.update();
    EXPECT_EQ(take(), (Calls{"b.update", "a.update", "c.update"}));
}

// destroy() unregisters through the overridable unregister.
TEST_F(Managers, DestroyUnregistersThroughTheOverride) {
    struct Counting : ActivatableManager {
        // Counts each call and can decline to remove the object, which tests that destroy makes
        // progress even when the override does not.
        bool unregister(const Object& obj) override {
            ++count;
            return refuse ? false : ActivatableManager::unregister(obj);
        }
        int count = 0;
        bool refuse = false;
    };
    Counting manager;
    manager.registerObject(probe("a"));
    manager.registerObject(probe("b"));
    manager.destroy();
    EXPECT_EQ(manager.count, 2);

    // A destroyed manager accepts new objects, so the same instance serves for the second half.
    manager.registerObject(probe("c"));
    manager.refuse = true;
    manager.destroy();  // a refusing override cannot hang the loop
    EXPECT_TRUE(manager.registeredObjs().empty());
}

}  // namespace
