/*
 * Tests the child list of `ecpp::Object`: the processing order and early stop, the refusal to
 * re-parent, destruction on the last reference, the release order when a parent dies, and children
 * that change the list during a walk. `Probe` records every hook as a string ("name" when
 * processed, "+"/"-" on add and remove, "~" on destruction), so each test compares one log.
 * `Parent` exposes `linkChild`, which lets the list share ownership of a child the way timers and
 * items are held.
 */
#include "ecpp/object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A child that logs its processing and answers with a given result.
class Probe : public ecpp::Object {
public:
    Probe(std::vector<std::string>& log, std::string name, bool result = true)
        : log(log), name(std::move(name)), result(result) {}
    ~Probe() override { log.push_back("~" + name); }

    bool processEvents() override {
        log.push_back(name);
        if (onProcess) {
            onProcess();
        }
        // && short-circuits, so a Probe built with result false never processes its own children
        // and reports false upward.
        return result && processChildren();
    }
    void onAdded() override { log.push_back("+" + name); }
    void onRemoved() override { log.push_back("-" + name); }

    std::vector<std::string>& log;
    std::string name;
    bool result;
    std::function<void()> onProcess;
};

// Adds a child that the parent's list owns (as timers and items are added).
class Parent : public ecpp::Object {
public:
    // The list shares ownership of the child, and linkChild's result is passed through unchanged.
    bool adopt(Ptr child) { return linkChild(std::move(child)); }
};

TEST(Object, ChildrenRunNewestFirstAndAFalseStopsTheOlderOnes) {
    std::vector<std::string> log;
    Parent parent;
    parent.adopt(ecpp::makeShared<Probe>(log, "oldest"));
    parent.adopt(ecpp::makeShared<Probe>(log, "middle", false));
    parent.adopt(ecpp::makeShared<Probe>(log, "newest"));
    // The clear drops the "+" entries logged while adopting.
    log.clear();
    EXPECT_FALSE(parent.processEvents());
    // middle returns false, so oldest never runs and the parent's own result is false.
    EXPECT_EQ(log, (std::vector<std::string>{"newest", "middle"}));
}

TEST(Object, AddChildKeepsAnExistingParent) {
    std::vector<std::string> log;
    Parent first;
    Parent second;
    Probe child(log, "c");
    first.addChild(child);
    // The second addChild does nothing: the child stays with first, second's list stays empty and
    // no second "+c" is logged.
    second.addChild(child);
    EXPECT_EQ(child.parent, &first);
    EXPECT_TRUE(second.children.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"+c"}));
    EXPECT_TRUE(first.removeChild(&child));
    // A second removal of the same child returns false.
    EXPECT_FALSE(first.removeChild(&child));
    EXPECT_EQ(child.parent, nullptr);
}

TEST(Object, RemovingTheLastReferenceDestroysTheChild) {
    std::vector<std::string> log;
    Parent parent;
    auto child = ecpp::makeShared<Probe>(log, "c");
    parent.adopt(child);
    Probe* raw = child.get();
    child.reset();
    // After child.reset the list holds the last reference, so removal first runs onRemoved and
    // then destroys the child.
    EXPECT_TRUE(parent.removeChild(raw));
    EXPECT_EQ(log, (std::vector<std::string>{"+c", "-c", "~c"}));
}

TEST(Object, DestroyingAParentReleasesChildrenFrontToBackWithoutThemLeaving) {
    std::vector<std::string> log;
    {
        auto parent = ecpp::makeShared<Parent>();
        parent->adopt(ecpp::makeShared<Probe>(log, "a"));
        parent->adopt(ecpp::makeShared<Probe>(log, "b"));
        log.clear();
    }
    // The newest child, b, is released first, and no "-" entries appear, so onRemoved does not run
    // during the parent's destruction.
    EXPECT_EQ(log, (std::vector<std::string>{"~b", "~a"}));
}

TEST(Object, ChildRemovingASiblingDuringTheWalk) {
    std::vector<std::string> log;
    Parent parent;
    auto older = ecpp::makeShared<Probe>(log, "older");
    auto newer = ecpp::makeShared<Probe>(log, "newer");
    parent.adopt(older);
    parent.adopt(newer);
    Probe* olderRaw = older.get();
    older.reset();
    // older is owned only by the list, so removing it destroys it right away, in the middle of the
    // walk.
    newer->onProcess = [&] { parent.removeChild(olderRaw); };
    log.clear();
    EXPECT_TRUE(parent.processEvents());
    // The removed sibling is neither processed nor used after it is gone.
    EXPECT_EQ(log, (std::vector<std::string>{"newer", "-older", "~older"}));
}

TEST(Object, ChildRemovingItselfAndAddingASiblingDuringTheWalk) {
    std::vector<std::string> log;
    Parent parent;
    parent.adopt(ecpp::makeShared<Probe>(log, "old"));
    auto self = ecpp::makeShared<Probe>(log, "self");
    parent.adopt(self);
    Probe* raw = self.get();
    self->onProcess = [&] {
        parent.adopt(ecpp::makeShared<Probe>(log, "added"));
        parent.removeChild(raw);
    };
    self.reset();
    log.clear();
    EXPECT_TRUE(parent.processEvents());
    // self leaves during its own turn, yet old is still processed, self is destroyed only after
    // the walk ends, and added, though linked, waits for the next walk.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "+added", "-self", "old", "~self"}));
    log.clear();
    parent.processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"added", "old"}));
}

}  // namespace
