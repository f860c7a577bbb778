#pragma once
// Typed event emitters. An owner class inherits one emitter class per event; handlers are
// called newest first. An immediate emitter calls them when triggered; a deferred one queues
// the call on the owner's EE::DeferredBase, which the screen manager drains once per turn.
//
// Declare the emitters of an event inside the owner's `<Owner>Events` namespace with
//     ECPP_EVENT(Name)
// which defines `NameEventEmitterTpl<Args...>` (immediate) and
// `NameDeferredEventEmitterTpl<Args...>` (deferred), each with `onName(fn, once = false)` to
// register a handler and `triggerName(args...)` to raise the event.
//
// Handlers may add handlers, drop all handlers, or destroy the emitting object while they run.
// A listener that lives shorter than the object it listens to registers with `subscribeName`
// and keeps the returned EE::Subscription: its handler goes when the subscription goes.
// UI thread only.

#include <forward_list>
#include <functional>
#include <memory>
#include <vector>

namespace EE {

// A handler that stays registered while this object lives: destroying or resetting it takes the
// handler out of its list, unless the list is gone already (the emitter may die first).
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<bool> listAlive, std::function<void()> remove)
        : listAlive(std::move(listAlive)), remove(std::move(remove)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            listAlive = std::move(other.listAlive);
            remove = std::move(other.remove);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    // The handler is registered and its list still exists.
    bool active() const {
        const std::shared_ptr<bool> alive = listAlive.lock();
        return alive && *alive && remove;
    }

    void reset() {
        if (active()) {
            remove();
        }
        listAlive.reset();
        remove = nullptr;
    }

private:
    std::weak_ptr<bool> listAlive;
    std::function<void()> remove;
};

// Source of handler ids; registered ids are never negative.
inline int __handle_counter = 0;

inline int nextHandlerId() {
    const int id = __handle_counter;
    __handle_counter = id == 0x7FFFFFFF ? 0 : id + 1;
    return id;
}

template <class... Args>
struct HandlerPtr {
    HandlerPtr(std::function<void(Args...)> f, bool once) : fn(std::move(f)), id(nextHandlerId()) {
        if (once) {
            id = -1 - id;  // one-shot handlers carry a negative id
        }
    }
    void operator()(Args... args) const { fn(args...); }

    std::function<void(Args...)> fn;
    int id;
    bool dropped = false;
};

// The handlers of one event, newest first.
template <class... Args>
class HandlerList {
public:
    using Handler = std::shared_ptr<HandlerPtr<Args...>>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
    ~HandlerList() {
        if (alive) {
            *alive = false;
        }
        clear();
    }

    void add(std::function<void(Args...)> fn, bool once) {
        list.push_front(std::make_shared<HandlerPtr<Args...>>(std::move(fn), once));
    }

    // A handler that stays until the returned subscription goes.
    [[nodiscard]] Subscription subscribe(std::function<void(Args...)> fn) {
        add(std::move(fn), false);
        if (!alive) {
            alive = std::make_shared<bool>(true);
        }
        Handler handler = list.front();
        return Subscription(alive, [this, handler] {
            handler->dropped = true;
            list.remove(handler);
        });
    }

    void clear() {
        for (const Handler& h : list) {
            h->dropped = true;
        }
        list.clear();
    }

    bool empty() const { return list.empty(); }

    // Calls the handlers that exist now, newest first. Each handler is kept alive while it
    // runs; one dropped by an earlier handler is skipped; a one-shot handler leaves after its
    // call. Stops touching the list once the list itself is gone.
    void trigger(Args... args) {
        if (list.empty()) {
            return;
        }
        if (!alive) {
            alive = std::make_shared<bool>(true);
        }
        const std::shared_ptr<bool> stillThere = alive;
        const std::vector<Handler> walk(list.begin(), list.end());
        for (const Handler& h : walk) {
            if (h->dropped) {
                continue;
            }
            (*h)(args...);
            if (!*stillThere) {
                return;
            }
            if (h->id < 0) {
                h->dropped = true;
                list.remove(h);
            }
        }
    }

    std::forward_list<Handler> list;

private:
    std::shared_ptr<bool> alive;
};

// The per-object queue of deferred deliveries, shared (as a virtual base) by all deferred
// emitters of one object.
class DeferredBase {
public:
    DeferredBase() = default;
    DeferredBase(const DeferredBase&) = delete;
    DeferredBase& operator=(const DeferredBase&) = delete;
    virtual ~DeferredBase();

    // Runs the queued deliveries, oldest first, including those queued while draining.
    void runDeferred();
    // Empties the handler lists of every deferred emitter of the object.
    void removeAllHandlers();

    void enqueue(std::function<void()> delivery);
    void addRemover(std::function<void()> remover) { removers.push_front(std::move(remover)); }

    std::forward_list<std::function<void()>> removers;
    std::forward_list<std::function<void()>> queue;

private:
    std::shared_ptr<bool> alive;
};

}  // namespace EE

#define ECPP_EVENT(Name)                                                                          \
    template <class... Args>                                                                      \
    class Name##EventEmitterTpl {                                                                 \
    public:                                                                                       \
        void on##Name(std::function<void(Args...)> fn, bool once = false) {                      \
            handlers.add(std::move(fn), once);                                                    \
        }                                                                                         \
        void trigger##Name(Args... args) { handlers.trigger(args...); }                           \
        [[nodiscard]] EE::Subscription subscribe##Name(std::function<void(Args...)> fn) {         \
            return handlers.subscribe(std::move(fn));                                             \
        }                                                                                         \
        void remove##Name##Handlers() { handlers.clear(); }                                       \
        EE::HandlerList<Args...> handlers;                                                        \
    };                                                                                            \
    template <class... Args>                                                                      \
    class Name##DeferredEventEmitterTpl : public Name##EventEmitterTpl<Args...>,                  \
                                          public virtual EE::DeferredBase {                       \
    public:                                                                                       \
        using Immediate = Name##EventEmitterTpl<Args...>;                                         \
        Name##DeferredEventEmitterTpl() {                                                         \
            this->addRemover([this] { this->Immediate::handlers.clear(); });                      \
        }                                                                                         \
        void trigger##Name(Args... args) {                                                        \
            this->enqueue([this, args...] { this->Immediate::trigger##Name(args...); });          \
        }                                                                                         \
    };
