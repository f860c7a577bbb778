/*
 * Tests `ecpp::Item` touch dispatch, contact sequences, ancestor shielding, absolute bounds,
 * lifetimes, fades and `UIElement` fade and slide timelines, plus the report the global loop
 * prints for an orphaned child. `probe` builds items whose four touch callbacks each append a
 * string to a shared log, so a whole event sequence compares as one vector. `ItemTest::touch`
 * turns a pointer state into an event with `ti_getEventFrom` and hands the last event to the
 * root's `handleEvent`. Timing tests set `testclock::now` and then pump `processEvents` and
 * `globalLoop.process`, so animations advance only when the test moves the clock.
 */
#include "ecpp/item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ecpp/ui_element.h"
#include "ui_fixture.h"

namespace {

using Log = std::vector<std::string>;

// The event code sits right before x with no separator, so entry("A", '1', 160, 160) gives
// "A:1160,160"; expected logs are written in that joined form.
std::string entry(const std::string& who, char what, int x, int y) {
    std::string s = who;
    s += ':';
    s += what;
    s += std::to_string(x);
    s += ',';
    s += std::to_string(y);
    return s;
}

// An item that logs its four touch events: T<type> (frame), P and R (local), O (frame).
std::shared_ptr<ecpp::Item> probe(Log& log, const std::string& name, rect r, int8_t z = 0) {
    auto item = ecpp::makeShared<ecpp::Item>();
    item->bound = r;
    item->z = z;
    // The type becomes one digit, '0' + t; in the cases a press logs 1, a held move 3 and a
    // release 2, with frame coordinates, while P and R carry coordinates local to the item
    // (150,160 in an item at 100,100 gives P50,60).
    item->onTouch([&log, name](int x, int y, ti_eventType t) { log.push_back(entry(name, char('0' + t), x, y)); });
    item->onTouchPressed([&log, name](int x, int y) { log.push_back(entry(name, 'P', x, y)); });
    item->onTouchReleased([&log, name](int x, int y) { log.push_back(entry(name, 'R', x, y)); });
    item->onTouchOut([&log, name](int x, int y) { log.push_back(entry(name, 'O', x, y)); });
    return item;
}

class ItemTest : public UiTest {
protected:
    // Feeds one pointer state to the root's dispatch.
    void touch(ecpp::Item& root, bool down, int x, int y) {
        // The event is dispatched only when ti_lastEvent returns one, so a pointer state that
        // yields no event reaches no item.
        pointer(down, x, y);
        ti_event ev{};
        ti_getEventFrom(&ev, state);
        if (const ti_event* last = ti_lastEvent()) {
            root.handleEvent(*last);
        }
    }
};

// The cases pin the root's accepted range: x from 20 to 1260 and y up to 940 get through, while
// 19, 1261 and 941 reach nobody.
TEST_F(ItemTest, DispatchByZWithTheFrameBorder) {
    struct Case {
        int x, y;
        bool consumeOnB;
        Log expected;
    };
    const Case cases[] = {
        {19, 500, false, {}},
        {20, 500, false, {"root:120,500"}},
        {1260, 940, false, {"root:11260,940"}},
        {1261, 500, false, {}},
        {500, 941, false, {}},
        // On A's left edge: outside A.
        {100, 150, false, {"root:1100,150"}},
        // Where A (z 0) and B (z 1) overlap, B is offered the event first.
        {160, 160, false, {"B:1160,160", "A:1160,160", "root:1160,160"}},
        {160, 160, true, {"B:1160,160"}},
        {250, 120, false, {"A:1250,120", "root:1250,120"}},
    };
    // Every case builds a fresh tree and log, so entries from one case never show up in the next.
    for (const Case& c : cases) {
        Log log;
        auto root = probe(log, "root", {0, 0, 1280, 960});
        auto a = probe(log, "A", {100, 100, 200, 200}, 0);
        auto b = probe(log, "B", {150, 150, 200, 200}, 1);
        // With consumeTouch on B, the overlap case logs only B: neither A nor root is offered the
        // press.
        if (c.consumeOnB) {
            b->flags |= ecpp::ItemFlags::consumeTouch;
        }
        root->addItem(b);
        root->addItem(a);
        // Only presses are logged here: keep the P entries out.
        ti_init();
        touch(*root, true, c.x, c.y);
        Log presses;
        for (const auto& e : log) {
            // ":1" matches only the press code right after the colon; "A:P60,60" has a P there and
            // is dropped.
            if (e.find(":1") != std::string::npos) {
                presses.push_back(e);
            }
        }
        EXPECT_EQ(presses, c.expected) << c.x << "," << c.y;
    }
}

TEST_F(ItemTest, ContactSequences) {
    struct Step {
        bool down;
        int x, y;
    };
    struct Case {
        const char* name;
        bool addDuringContact;
        std::vector<Step> steps;
        Log expected;
    };
    const Case cases[] = {
        {"TapInside", false, {{true, 150, 160}, {false, 0, 0}},
         {"e:1150,160", "e:P50,60", "e:2150,160", "e:R50,60"}},
        {"HeldInside", false, {{true, 150, 160}, {true, 155, 160}, {false, 0, 0}},
         {"e:1150,160", "e:P50,60", "e:3155,160", "e:2155,160", "e:R55,60"}},
        // Out for every event outside, no release; the next press works as usual.
        {"SlideOffAndReleaseOutside", false,
         {{true, 150, 160}, {true, 400, 160}, {false, 0, 0}, {true, 150, 160}},
         {"e:1150,160", "e:P50,60", "e:O400,160", "e:3400,160", "e:O400,160", "e:2400,160", "e:1150,160",
          "e:P50,60"}},
        // Added during a contact: that press raises no TouchPressed, the release still counts.
        {"AddedDuringAContact", true, {{true, 150, 160}, {false, 0, 0}},
         {"e:1150,160", "e:2150,160", "e:R50,60"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ti_init();
        Log log;
        auto root = ecpp::makeShared<ecpp::Item>();
        root->bound = {0, 0, 1280, 960};
        auto e = probe(log, "e", {100, 100, 200, 200});
        // The press is converted before e joins the root but dispatched after, so e logs the raw
        // press (code 1) yet no P; the loop then skips step 0, which was already delivered here.
        if (c.addDuringContact) {
            pointer(true, 150, 160);
            ti_event ev{};
            ti_getEventFrom(&ev, state);
            root->addItem(e);
            root->handleEvent(*ti_lastEvent());
        } else {
            root->addItem(e);
        }
        for (size_t i = c.addDuringContact ? 1 : 0; i < c.steps.size(); ++i) {
            touch(*root, c.steps[i].down, c.steps[i].x, c.steps[i].y);
        }
        EXPECT_EQ(log, c.expected);
    }
}

// The child's absolute rectangle (110,110 to 210,210) covers 150,150, so the empty log can only
// come from the parent's flag.
TEST_F(ItemTest, HiddenOrIgnoringParentShieldsItsChildren) {
    for (uint8_t flag : {ecpp::ItemFlags::hidden, ecpp::ItemFlags::ignoreTouch}) {
        ti_init();
        Log log;
        auto root = ecpp::makeShared<ecpp::Item>();
        root->bound = {0, 0, 1280, 960};
        auto parent = ecpp::makeShared<ecpp::Item>();
        parent->bound = {100, 100, 400, 400};
        parent->flags |= flag;
        auto child = probe(log, "c", {10, 10, 100, 100});
        parent->addItem(child);
        root->addItem(parent);
        touch(*root, true, 150, 150);
        EXPECT_TRUE(log.empty());
    }
}

TEST_F(ItemTest, AbsoluteBoundAndActiveFollowTheAncestors) {
    auto a = ecpp::makeShared<ecpp::Item>();
    auto b = ecpp::makeShared<ecpp::Item>();
    auto c = ecpp::makeShared<ecpp::Item>();
    a->bound = {10, 20, 0, 0};
    b->bound = {-5, 7, 0, 0};
    c->bound = {1, 1, 30, 40};
    a->addItem(b);
    b->addItem(c);
    // Offsets add up through the ancestors: x = 10 - 5 + 1 = 6 and y = 20 + 7 + 1 = 28, while the
    // width stays 30.
    const rect r = c->absBound();
    EXPECT_EQ(r.x, 6);
    EXPECT_EQ(r.y, 28);
    EXPECT_EQ(r.w, 30);
    EXPECT_TRUE(c->active());
    // Clearing active or setting hidden on the top ancestor is enough to make the grandchild
    // inactive.
    a->flags &= uint8_t(~ecpp::ItemFlags::active);
    EXPECT_FALSE(c->active());
    a->flags |= ecpp::ItemFlags::active | ecpp::ItemFlags::hidden;
    EXPECT_FALSE(c->active());
    // Both edges count: with x 10 and w 5, x 10 and 15 are selected but 16 is not.
    EXPECT_TRUE(ecpp::isRectangleSelected(10, 20, {10, 20, 5, 5}));
    EXPECT_TRUE(ecpp::isRectangleSelected(15, 25, {10, 20, 5, 5}));
    EXPECT_FALSE(ecpp::isRectangleSelected(16, 25, {10, 20, 5, 5}));
}

TEST_F(ItemTest, ItemAddedByReferenceLeavesItsParentWhenDestroyed) {
    auto root = ecpp::makeShared<ecpp::Item>();
    {
        ecpp::Item local;
        local.bound = {10, 10, 100, 100};
        root->addItem(local);
        EXPECT_EQ(root->items.size(), 1u);
    }
    // Destroying the item added by reference removes it from both items and children, so the draw
    // and touch below run on an empty root.
    EXPECT_TRUE(root->items.empty());
    EXPECT_TRUE(root->children.empty());
    root->draw();
    ti_init();
    touch(*root, true, 50, 50);
}

TEST_F(ItemTest, FadeOutScalesTheCurrentOpacityAtEveryStep) {
    auto item = ecpp::makeShared<ecpp::Item>();
    item->opacity = 200;
    item->fadeOut(500);
    ASSERT_TRUE(item->fadeAnimation);
    // The expected values show the step scales the current opacity rather than the start one: 200
    // becomes 100, then 100 becomes 25; scaling the original 200 would give 50.
    item->fadeAnimation->step(500);
    EXPECT_EQ(item->opacity, 100);
    item->fadeAnimation->step(750);
    EXPECT_EQ(item->opacity, 25);
    item->fadeAnimation->step(1000);
    EXPECT_EQ(item->opacity, 0);
}

TEST_F(ItemTest, FadeInRunsOnTheClockAndLeavesWhenDone) {
    auto item = ecpp::makeShared<ecpp::Item>();
    item->opacity = 0;
    item->fadeIn(500);
    auto animation = item->fadeAnimation;
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->parent, item.get());
    // The values fit 255 × (t/500)² with the fraction dropped: at 250 ms 0.25 × 255 = 63.75 gives
    // 63, at 400 ms 0.64 × 255 = 163.2 gives 163.
    const std::vector<std::pair<uint32_t, int>> timeline = {{0, 0}, {250, 63}, {400, 163}, {500, 255}};
    const uint32_t start = testclock::now;
    for (const auto& [at, expected] : timeline) {
        setTime(start + at);
        item->processEvents();
        ecpp::globalLoop.process();
        EXPECT_EQ(item->opacity, expected) << at;
    }
    // Once finished, the animation leaves the item: its parent is cleared and the item has no
    // children left.
    EXPECT_EQ(animation->parent, nullptr);
    EXPECT_TRUE(item->children.empty());

    // At full opacity a fade-in makes no animation, but cancels a running fade-out.
    item->fadeOut(500);
    // The handle keeps the fade-out alive, so the check below can read its parent after the
    // fade-in has removed it.
    auto fadingOut = item->fadeAnimation;
    item->fadeIn(500);
    EXPECT_EQ(fadingOut->parent, nullptr);
    EXPECT_TRUE(item->children.empty());
}

TEST_F(ItemTest, UIElementFadeAndSlideTimelines) {
    struct Case {
        bool in;
        std::vector<std::tuple<uint32_t, int, int>> timeline;  // time, opacity, x
    };
    const Case cases[] = {
        // Slides in from the right by (100 % 200) / 16 = 6 pixels.
        {true, {{0, 0, 106}, {125, 127, 103}, {250, 255, 100}, {260, 255, 100}}},
        // Fades from 255 and slides 10 pixels left.
        {false, {{0, 255, 100}, {125, 128, 95}, {250, 0, 90}, {300, 0, 90}}},
    };
    for (const Case& c : cases) {
        auto root = ecpp::makeShared<ecpp::Item>();
        auto e = ecpp::makeShared<ecpp::UIElement>(rect{100, 50, 200, 80});
        root->addItem(e);
        const uint32_t start = testclock::now;
        e->fade(c.in, 250);
        for (const auto& [at, opacity, x] : c.timeline) {
            setTime(start + at);
            e->processEvents();
            EXPECT_EQ(e->opacity, opacity) << c.in << " at " << at;
            EXPECT_EQ(e->bound.x, x) << c.in << " at " << at;
        }
        // A finished fade leaves fadeDuration at 0.
        EXPECT_EQ(e->fadeDuration, 0);
    }
}

TEST_F(ItemTest, ChildKeptAliveAfterItsParentIsReportedAndLosesItsHandlers) {
    Log log;
    auto parent = ecpp::makeShared<ecpp::Item>();
    auto kept = probe(log, "kept", {5, 6, 10, 10});
    auto child = ecpp::makeShared<ecpp::Item>();
    parent->addItem(kept);
    parent->addItem(child);
    // The weak pointer is the only handle left once child is reset, so expired() proves the
    // parent's destruction released it.
    std::weak_ptr<ecpp::Item> released = child;
    child.reset();
    parent.reset();
    EXPECT_TRUE(released.expired());
    // kept survives through the test's own shared pointer, but its parent link is cleared.
    EXPECT_EQ(kept->parentItem, nullptr);
    testing::internal::CaptureStdout();
    advance(1);
    ecpp::globalLoop.process();
    // The report names the kept item's position (5,6) and a count of one item.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ITEM LEFT ALLOCATED x=5 y=6, count 1\n");
    // No P entry is logged: the kept item's handlers were dropped along with its parent.
    kept->triggerTouchPressed(1, 1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
