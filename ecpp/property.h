#pragma once
// Reactive values: a property may be computed by a getter from other properties; reading a
// property while another one's getter runs records the dependency, and assigning or
// re-evaluating a property re-evaluates its subscribers, depth first. UI thread only.
//
// Safe against misuse: a cycle of getters stops at the property already being evaluated, and
// a subscriber destroyed (or the property itself destroyed) during a propagation is skipped.

#include <functional>
#include <memory>
#include <unordered_set>

class property_base {
public:
    property_base() = default;
    property_base(const property_base&) = delete;
    property_base& operator=(const property_base&) = delete;
    virtual ~property_base();

    virtual void evaluate() = 0;
    // Re-evaluates a copy of the subscribers.
    virtual void notify();

    // Records that the property whose getter is running read this one.
    void accessed();
    void clearDependencies();
    void clearSubscribers();

    bool hasSubscriber(const property_base* p) const { return links && links->subscribers.count(const_cast<property_base*>(p)) != 0; }
    bool hasDependency(const property_base* p) const { return links && links->dependencies.count(const_cast<property_base*>(p)) != 0; }

    // The property whose getter is running, or null.
    static property_base* current;

protected:
    struct link_sets {
        std::unordered_set<property_base*> dependencies;
        std::unordered_set<property_base*> subscribers;
    };
    link_sets& linkSets();
    std::shared_ptr<bool> aliveToken();

    // Marks the property busy for a scope. The mark also goes when a getter throws (else the
    // property would ignore every later assignment), and is left alone when the property was
    // destroyed meanwhile.
    class BusyScope {
    public:
        explicit BusyScope(property_base& p) : p(p), stillThere(p.aliveToken()) { p.busy = true; }
        ~BusyScope() {
            if (*stillThere) {
                p.busy = false;
            }
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        property_base& p;
        std::shared_ptr<bool> stillThere;
    };

    std::unique_ptr<link_sets> links;
    // Set while this property evaluates or propagates; a cycle ends here.
    bool busy = false;
    // Cleared when the property is destroyed, so a propagation it started can stop.
    std::shared_ptr<bool> alive;
};

template <class T>
class property : public property_base {
public:
    struct bindings_t {
        std::function<T()> getter;
        std::function<T(T)> setter;
    };

    explicit property(std::function<T()> const& getter = {}, std::function<T(T)> setter = {})
        : bindings(std::make_unique<bindings_t>(bindings_t{getter, std::move(setter)})) {
        if (bindings->getter) {
            evaluate();
        }
    }
    ~property() override { bindings.reset(); }

    T get() {
        accessed();
        return value;
    }
    operator T() { return get(); }

    property& operator=(T const& v) {
        if (busy) {
            return *this;  // assigned again from its own propagation: a cycle
        }
        if (bindings->setter) {
            bindings->setter(v);
            evaluate();
        } else {
            value = v;
        }
        clearDependencies();
        const BusyScope scope(*this);
        notify();
        return *this;
    }
    property& operator=(const property& other) = delete;

    void evaluate() override {
        if (busy) {
            return;
        }
        const BusyScope scope(*this);
        if (bindings->getter) {
            clearDependencies();
            property_base* saved = current;
            current = this;
            struct Restore {
                property_base* saved;
                ~Restore() { current = saved; }
            } restore{saved};
            value = bindings->getter();
        }
        notify();
    }

    T value{};
    std::unique_ptr<bindings_t> bindings;
};
