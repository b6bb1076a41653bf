/*
 * Checks how a container manages its children: their order, lookups, errors for bad input, moves
 * between parents and the events these changes send. Sprites carry short names, so a whole child
 * order or event sequence can be compared as one string or list. The later tests put a tree on a
 * Stage to see who hears of joining and leaving it, and follow one event from capture to bubble.
 * The last has a child remove itself while its removal is being announced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace runtime {
namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    return sprite;
}

// Joins the child names from index 0 upwards, so "abc" means that a is the lowest child and c the
// topmost.
std::string order(const DisplayObjectContainer& c) {
    std::string text;
    for (const auto& child : c.children()) text += child->name();
    return text;
}

TEST(Container, ChildOrderOperations) {
    struct Case {
        const char* name;
        // Receives the parent and the three original children, so a case can pick a child by where
        // it started, such as k[2] for c.
        std::function<void(Sprite&, std::vector<std::shared_ptr<Sprite>>&)> op;
        const char* expected;
    };
    // Each case starts from a, b, c. removeChildren(1, 2) includes both ends of its range and so
    // leaves a, and adding a child that is already there moves it to the end, which turns abc into
    // bca.
    const Case cases[] = {
        {"addChild appends", [](Sprite&, auto&) {}, "abc"},
        {"addChildAt 0", [](Sprite& p, auto&) { p.addChildAt(named("d"), 0); }, "dabc"},
        {"addChild again moves to top", [](Sprite& p, auto& k) { p.addChild(k[0]); }, "bca"},
        {"removeChildAt", [](Sprite& p, auto&) { p.removeChildAt(1); }, "ac"},
        {"removeChildren range", [](Sprite& p, auto&) { p.removeChildren(1, 2); }, "a"},
        {"removeChildren all", [](Sprite& p, auto&) { p.removeChildren(); }, ""},
        {"setChildIndex", [](Sprite& p, auto& k) { p.setChildIndex(k[2].get(), 0); }, "cab"},
        {"swapChildren", [](Sprite& p, auto& k) { p.swapChildren(k[0].get(), k[2].get()); }, "cba"},
        {"swapChildrenAt", [](Sprite& p, auto&) { p.swapChildrenAt(0, 1); }, "bac"},
    };
    for (const auto& c : cases) {
        Sprite parent;
        std::vector<std::shared_ptr<Sprite>> kids{named("a"), named("b"), named("c")};
        for (auto& k : kids) parent.addChild(k);
        c.op(parent, kids);
        EXPECT_EQ(order(parent), c.expected) << c.name;
    }
}

TEST(Container, LookupsAndErrors) {
    auto parent = std::make_shared<Sprite>();
    auto a = parent->addChild(named("a"));
    parent->addChild(named("b"));
    // Names need not be unique. A lookup by name returns the first match, at index 0, while this
    // one is still found by pointer at index 2.
    auto twin = parent->addChild(named("a"));
    EXPECT_EQ(parent->getChildByName("a"), a);
    EXPECT_EQ(parent->getChildByName("zz"), nullptr);
    EXPECT_EQ(parent->getChildIndex(twin.get()), 2);
    EXPECT_EQ(a->parent(), parent.get());

    Sprite stranger;
    // With three children the valid indexes are 0 to 2, so 3 is the first that fails. Adding at 5
    // would leave a gap and is refused as well.
    EXPECT_THROW(parent->getChildAt(3), std::out_of_range);
    EXPECT_THROW(parent->addChildAt(named("x"), 5), std::out_of_range);
    EXPECT_THROW(parent->removeChild(&stranger), std::invalid_argument);
    // A container can hold neither itself nor one of its ancestors, as the grandchild case below
    // shows. Either would close a loop in the tree, and a walk along the parents would never end.
    EXPECT_THROW(parent->addChild(parent), std::invalid_argument);
    // The cast is needed because addChild hands back a pointer to the base type, which lacks the
    // container methods. It holds because named() makes only Sprites.
    auto grandchild = std::static_pointer_cast<Sprite>(a)->addChild(named("g"));
    EXPECT_THROW(std::static_pointer_cast<Sprite>(grandchild)->addChild(parent), std::invalid_argument);
}

TEST(Container, DeepContainsAndReparenting) {
    auto top = named("top"), mid = named("mid"), leaf = named("leaf"), other = named("other");
    top->addChild(mid);
    mid->addChild(leaf);
    EXPECT_TRUE(top->contains(leaf.get()));
    // An object counts as containing itself.
    EXPECT_TRUE(top->contains(top.get()));
    EXPECT_FALSE(leaf->contains(top.get()));
    EXPECT_FALSE(top->contains(other.get()));
    leaf->setX(7);
    other->addChild(leaf);  // moves, keeping its local position
    // No separate removal was needed: adding leaf to other also took it out of mid.
    EXPECT_EQ(mid->numChildren(), 0);
    EXPECT_EQ(leaf->parent(), other.get());
    EXPECT_EQ(leaf->x(), 7);
    EXPECT_FALSE(top->contains(leaf.get()));
}

TEST(Container, StageEventsReachEveryDescendant) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto top = named("top"), mid = named("mid"), leaf = named("leaf");
    top->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> log;
    for (auto* node : {top.get(), mid.get(), leaf.get()}) {
        std::string name = node->name();
        for (const char* type : {Event::ADDED, Event::REMOVED, Event::ADDED_TO_STAGE, Event::REMOVED_FROM_STAGE})
            node->addEventListener(type, [&log, name](Event& e) {
                // Listeners on a parent can also hear events passing up from a descendant. Keeping
                // just those aimed at the node itself means that removing leaf later logs one
                // line, not one for each ancestor too.
                if (e.eventPhase() == EventPhase::AtTarget) log.push_back(name + ":" + e.type());
            });
    }
    stage->addChild(top);
    // The added event goes to the one child that was added. The stage event then runs down the
    // whole branch, parents before children.
    EXPECT_EQ(log, (std::vector<std::string>{"top:added", "top:addedToStage", "mid:addedToStage",
                                             "leaf:addedToStage"}));
    EXPECT_EQ(leaf->stage(), stage.get());
    // The root is the stage's direct child on the way to leaf, not the stage itself.
    EXPECT_EQ(leaf->root(), top.get());
    log.clear();
    stage->removeChild(top);
    EXPECT_EQ(log, (std::vector<std::string>{"top:removed", "top:removedFromStage", "mid:removedFromStage",
                                             "leaf:removedFromStage"}));
    EXPECT_EQ(leaf->stage(), nullptr);
    log.clear();
    mid->removeChild(leaf);  // off the stage: no stage events
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:removed"}));
}

TEST(Container, EventsRunCaptureTargetAndBubbleThroughTheTree) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto top = named("top"), leaf = named("leaf");
    stage->addChild(top);
    top->addChild(leaf);
    std::vector<std::string> log;
    // Builds a listener that logs a fixed name. The inner lambda copies id, as the parameter may
    // be gone when the event arrives, but shares log by reference.
    auto record = [&log](const std::string& id) { return [&log, id](Event&) { log.push_back(id); }; };
    // The last argument asks for the capture phase, which runs from the stage down before the
    // target is reached.
    stage->addEventListener("ping", record("stage capture"), 0, true);
    top->addEventListener("ping", record("top capture"), 0, true);
    leaf->addEventListener("ping", record("leaf"));
    top->addEventListener("ping", [&log](Event& e) {
        log.push_back("top bubble");
        // Ends the climb at top, so the stage's bubble listener stays silent although the event
        // would have reached it next.
        e.stopPropagation();
    });
    stage->addEventListener("ping", record("stage bubble"));
    Event e("ping", true);
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"stage capture", "top capture", "leaf", "top bubble"}));
}

TEST(Container, ListenerRemovingItsOwnObjectDuringRemovedIsSafe) {
    auto parent = named("p");
    std::weak_ptr<DisplayObject> watch;
    {
        auto child = named("c");
        watch = child;
        // Captures a bare parent pointer. A shared pointer to the child, kept in the child's own
        // listener, would make the object own itself and never expire.
        child->addEventListener(Event::REMOVED, [p = parent.get()](Event& e) {
            auto* self = e.targetAs<DisplayObject>();
            // Allows for either order: if the parent is still set while the event runs, the child
            // removes itself, and otherwise there is nothing left to do.
            if (self->parent() == p) p->removeChild(self);  // re-entrant removal of itself
        });
        parent->addChild(child);
    }
    // By now the parent holds the last share of the child. The removal has to keep it alive until
    // the event is over and then let it go, as the expired watch shows.
    parent->removeChildAt(0);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace runtime
