/*
 * Tests `property<int>`: a getter that reads other properties subscribes to them, and assigning to
 * one re-runs its subscribers. The cases cover dependency chains, a setter, detaching on
 * assignment, self reads, a destroyed subscriber, cycles, subscribers destroyed during a notify, a
 * throwing getter and a property destroyed by its own propagation. `hasSubscriber` and
 * `hasDependency` check that each link is kept on both ends, and `property_base::current` must be
 * null again after every evaluation, even one that throws.
 */
#include "ecpp/property.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

TEST(Property, DependencyChains) {
    struct Case {
        const char* name;
        int assign;
        int expectB;
        int expectC;
    };
    // B = A + 1, C = B * 2 + A
    const Case cases[] = {{"zero", 0, 1, 2}, {"five", 5, 6, 17}, {"negative", -3, -2, -7}};
    for (const Case& c : cases) {
        property<int> a;
        property<int> b([&] { return a.get() + 1; });
        property<int> cc([&] { return b.get() * 2 + a.get(); });
        // For 5: b = 5 + 1 = 6 and cc = 6 × 2 + 5 = 17, so cc sees b's new value.
        a = c.assign;
        EXPECT_EQ(b.value, c.expectB) << c.name;
        EXPECT_EQ(cc.value, c.expectC) << c.name;
        EXPECT_TRUE(a.hasSubscriber(&b));
        EXPECT_TRUE(b.hasDependency(&a));
        EXPECT_TRUE(a.hasSubscriber(&cc));
    }
}

TEST(Property, SetterRunsThenGetterAndSubscribersHearTwice) {
    int stored = 0;
    int setterCalls = 0;
    property<int> p([&] { return stored; }, [&](int v) {
        ++setterCalls;
        stored = v * 10;
        return stored;
    });
    int evaluations = 0;
    property<int> watcher([&] {
        ++evaluations;
        return p.get();
    });
    evaluations = 0;
    p = 4;
    EXPECT_EQ(setterCalls, 1);
    EXPECT_EQ(p.value, 40);
    EXPECT_EQ(watcher.value, 40);
    // The setter runs once and stores 40, the getter then reads 40, and the watcher is evaluated
    // twice for one assignment.
    EXPECT_EQ(evaluations, 2);
}

TEST(Property, AssigningDetachesFromItsDependencies) {
    property<int> a;
    property<int> b([&] { return a.get() + 1; });
    // Assigning drops b's getter link, so a later change to a leaves b at 100.
    b = 100;
    a = 5;
    EXPECT_EQ(b.value, 100);
    EXPECT_FALSE(a.hasSubscriber(&b));
}

TEST(Property, OwnReadMakesNoLinkAndDestroyedSubscriberLeaves) {
    property<int> a;
    a = 3;
    property<int> self([&] { return 1; });
    self.bindings->getter = [&] { return self.get() + a.get(); };
    // The getter reads self's current value, 1 from the constructor's getter, giving 1 + 3 = 4,
    // and makes no link to itself.
    self.evaluate();
    EXPECT_FALSE(self.hasDependency(&self));
    EXPECT_TRUE(a.hasSubscriber(&self));
    {
        property<int> gone([&] { return a.get(); });
        EXPECT_TRUE(a.hasSubscriber(&gone));
    }
    a = 7;  // must not touch the destroyed subscriber
    // gone unsubscribed in its destructor; self re-runs to 4 + 7 = 11.
    EXPECT_EQ(self.value, 4 + 7);  // its own earlier value plus a
}

TEST(Property, CycleEnds) {
    property<int> a;
    property<int> b;
    a.bindings->getter = [&] { return b.get() + 1; };
    b.bindings->getter = [&] { return a.get() + 1; };
    a.evaluate();
    // a re-runs to 10 + 1 = 11, and the chain stops there because b is still being assigned.
    b = 10;  // b -> a -> (b is busy) stops
    EXPECT_EQ(a.value, 11);
}

TEST(Property, SubscriberDestroyedDuringANotify) {
    property<int> a;
    std::unique_ptr<property<int>> victim;
    property<int> killer([&] {
        if (a.get() == 1) {
            victim.reset();
        }
        return 0;
    });
    victim = std::make_unique<property<int>>([&] { return a.get() * 2; });
    for (int i = 0; i < 3; ++i) {
        a = 0;
        victim = std::make_unique<property<int>>([&] { return a.get() * 2; });
        a = 1;  // whichever runs first, the destroyed one is never evaluated
        EXPECT_EQ(victim, nullptr);
    }
}

TEST(Property, AThrowingGetterLeavesBothPropertiesWorking) {
    property<int> a;
    bool fail = true;
    property<int> b([&] {
        const int v = a.get();
        if (fail && v == 1) {
            throw std::runtime_error("getter failed");
        }
        return v + 1;
    });
    // The exception leaves the assignment, and current is null again afterwards.
    EXPECT_THROW(a = 1, std::runtime_error);
    EXPECT_EQ(property_base::current, nullptr);
    fail = false;
    a = 2;  // neither the assigned property nor its subscriber may be stuck
    EXPECT_EQ(a.value, 2);
    EXPECT_EQ(b.value, 3);
    b.evaluate();
    EXPECT_EQ(b.value, 3);
}

TEST(Property, APropertyDestroyedByItsOwnPropagation) {
    auto a = std::make_unique<property<int>>();
    int late = 0;
    // Whichever subscriber runs first destroys a; the propagation must stop there, whatever the
    // set's order.
    std::vector<std::unique_ptr<property<int>>> subscribers;
    for (int i = 0; i < 4; ++i) {
        subscribers.push_back(std::make_unique<property<int>>([&] {
            if (!a) {
                ++late;
                return -1;
            }
            const int v = a->get();
            if (v == 1) {
                a.reset();
            }
            return v;
        }));
    }
    *a = 1;
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(property_base::current, nullptr);
}

}  // namespace
