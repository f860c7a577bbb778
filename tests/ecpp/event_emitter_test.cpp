/*
 * Tests for the event emitters that ECPP_EVENT generates. Immediate emitters call their handlers
 * at trigger time, while deferred ones queue each trigger until runDeferred drains the queue. The
 * tests pin down the rules a class mixing several emitters relies on. These are newest-first
 * order, one-shot handlers, a handler list read at drain time, handlers added or removed
 * mid-trigger, an emitter destroyed by its own handler, scoped Subscription objects and the wrap
 * of the global handle counter.
 */
#include "ecpp/event_emitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace SampleEvents {
// Each name yields emitter templates whose on, trigger, subscribe and remove members carry that
// name, such as onValue and triggerPing.
ECPP_EVENT(Value)
ECPP_EVENT(Ping)
}  // namespace SampleEvents

// An owner with one immediate and two deferred emitters, as the framework's classes have.
class Sample : public SampleEvents::ValueEventEmitterTpl<int>,
               public SampleEvents::ValueDeferredEventEmitterTpl<std::string>,
               public SampleEvents::PingDeferredEventEmitterTpl<> {};

std::string tag(char name, int value) {
    std::string s(1, name);
    s += std::to_string(value);
    return s;
}

// The same mix as Sample without the string emitter, so onValue and triggerValue need no
// qualification.
class Owner : public SampleEvents::ValueEventEmitterTpl<int>, public SampleEvents::PingDeferredEventEmitterTpl<> {};

TEST(EventEmitter, HandlersRunNewestFirstAndOneShotsLeaveAfterTheirCall) {
    Owner owner;
    std::vector<std::string> log;
    owner.onValue([&](int v) { log.push_back(tag('A', v)); });
    // Passing true makes B a one-shot: it runs on the first trigger and is gone by the second.
    owner.onValue([&](int v) { log.push_back(tag('B', v)); }, true);
    owner.onValue([&](int v) { log.push_back(tag('C', v)); });
    owner.triggerValue(1);
    owner.triggerValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"C1", "B1", "A1", "C2", "A2"}));
}

TEST(EventEmitter, DeferredDeliveriesWaitForTheDrainAndRunInTriggerOrder) {
    Owner owner;
    std::vector<std::string> log;
    owner.onPing([&] { log.push_back("early"); });
    owner.triggerPing();
    owner.triggerPing();
    // Registered between the trigger and the drain: still called by that delivery.
    owner.onPing([&] { log.push_back("late"); });
    EXPECT_TRUE(log.empty());
    owner.runDeferred();
    // Each queued trigger calls the handlers present at drain time, newest first.
    EXPECT_EQ(log, (std::vector<std::string>{"late", "early", "late", "early"}));
    log.clear();
    // The queue is empty after a drain, so a second drain calls nothing.
    owner.runDeferred();
    EXPECT_TRUE(log.empty());
}

TEST(EventEmitter, DeliveriesQueuedWhileDrainingRunInTheSameDrain) {
    Owner owner;
    int runs = 0;
    owner.onPing([&] {
        if (++runs < 3) {
            // Triggers queued by a handler during the drain also run before runDeferred returns,
            // for three deliveries in all.
            owner.triggerPing();
        }
    });
    owner.triggerPing();
    owner.runDeferred();
    EXPECT_EQ(runs, 3);
}

TEST(EventEmitter, RemoveAllHandlersEmptiesDeferredEmittersOnly) {
    Sample sample;
    std::vector<std::string> log;
    // Sample has two Value emitters, so each call names its base class.
    sample.SampleEvents::ValueEventEmitterTpl<int>::onValue([&](int) { log.push_back("int"); });
    sample.SampleEvents::ValueDeferredEventEmitterTpl<std::string>::onValue([&](std::string s) { log.push_back(s); });
    sample.onPing([&] { log.push_back("ping"); });
    sample.SampleEvents::ValueDeferredEventEmitterTpl<std::string>::triggerValue("queued");
    // This removes the Ping handler and the deferred string handler but leaves the immediate int
    // handler.
    sample.removeAllHandlers();
    sample.triggerPing();
    sample.runDeferred();  // the queued delivery runs against the emptied list
    sample.SampleEvents::ValueEventEmitterTpl<int>::triggerValue(5);
    EXPECT_EQ(log, (std::vector<std::string>{"int"}));
}

TEST(EventEmitter, HandlerAddingAndDroppingHandlersDuringATrigger) {
    Owner owner;
    std::vector<std::string> log;
    owner.onValue([&](int) { log.push_back("older"); });
    // Registration order is older, dropper, adder, so the trigger calls adder first. dropper then
    // removes every Value handler before older is reached.
    owner.onValue([&](int) {
        log.push_back("dropper");
        owner.removeValueHandlers();
    });
    owner.onValue([&](int) {
        log.push_back("adder");
        owner.onValue([&](int) { log.push_back("added"); });
    });
    owner.triggerValue(0);
    // The added handler waits for the next trigger; the dropped one is not called.
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "dropper"}));
    log.clear();
    owner.triggerValue(0);
    // Nothing is left, not even the handler that adder registered.
    EXPECT_TRUE(log.empty());
}

TEST(EventEmitter, HandlerDestroyingTheEmittingObject) {
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> log;
    owner->onValue([&](int) { log.push_back("never"); });
    // killer is the newest, so it runs first and destroys the owner; the trigger must stop there
    // and never reach the older handler.
    owner->onValue(
        [&](int) {
            log.push_back("killer");
            owner.reset();
        },
        true);
    owner->triggerValue(1);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"killer"}));

    auto deferred = std::make_unique<Owner>();
    int pings = 0;
    deferred->onPing([&] {
        ++pings;
        deferred.reset();
    });
    deferred->triggerPing();
    // Two pings are queued, and the first delivery destroys the emitter, so the second is never
    // delivered.
    deferred->triggerPing();
    deferred->runDeferred();
    EXPECT_EQ(pings, 1);
}

// A listener shorter-lived than its emitter: its handler leaves with the subscription, also from
// inside a trigger, and a subscription that outlives its emitter touches nothing when it goes.
TEST(EventEmitter, SubscriptionTakesItsHandlerAwayAndOutlivesItsEmitter) {
    auto owner = std::make_unique<Owner>();
    std::vector<std::string> log;
    owner->onValue([&](int v) { log.push_back(tag('k', v)); });
    {
        EE::Subscription first = owner->subscribeValue([&](int v) { log.push_back(tag('s', v)); });
        owner->triggerValue(1);
    }
    owner->triggerValue(2);
    // s ran before k as the newer handler; once first left its scope, only k remains in the list.
    EXPECT_EQ(log, (std::vector<std::string>{"s1", "k1", "k2"}));
    EXPECT_EQ(std::distance(owner->SampleEvents::ValueEventEmitterTpl<int>::handlers.list.begin(),
                            owner->SampleEvents::ValueEventEmitterTpl<int>::handlers.list.end()),
              1);

    // Dropped by an earlier handler of the same trigger: it does not run.
    log.clear();
    EE::Subscription later = owner->subscribeValue([&](int v) { log.push_back(tag('l', v)); });
    // dropper is newer than later, so it runs first and removes later before later's turn.
    EE::Subscription dropper = owner->subscribeValue([&](int v) {
        log.push_back(tag('d', v));
        later.reset();
    });
    // Moving keeps the handler registered under moved, which is why d runs in both triggers.
    EE::Subscription moved = std::move(dropper);
    owner->triggerValue(3);
    EXPECT_EQ(log, (std::vector<std::string>{"d3", "k3"}));
    log.clear();
    owner->triggerValue(4);
    EXPECT_EQ(log, (std::vector<std::string>{"d4", "k4"}));

    EXPECT_TRUE(moved.active());
    EXPECT_FALSE(later.active());
    owner.reset();
    // Destroying the emitter makes its remaining subscriptions inactive.
    EXPECT_FALSE(moved.active());
    moved.reset();  // the list is gone: nothing to take away
}

TEST(EventEmitter, HandleCounterStartsAgainAtZeroAfterTheLargestId) {
    // Start just below the wrap. The first handler takes 0x7FFFFFFF, the second wraps to 0, and
    // the counter is left at 1; front() is the newest handler, id 0.
    EE::__handle_counter = 0x7FFFFFFF;
    Owner owner;
    owner.onValue([](int) {});
    owner.onValue([](int) {});
    auto& list = owner.SampleEvents::ValueEventEmitterTpl<int>::handlers.list;
    EXPECT_EQ(list.front()->id, 0);
    EXPECT_EQ((*std::next(list.begin()))->id, 0x7FFFFFFF);
    EXPECT_EQ(EE::__handle_counter, 1);
}

}  // namespace
