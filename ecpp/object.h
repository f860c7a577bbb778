#pragma once
// The root of the UI framework: a tree of objects, each owning its children (shared pointers,
// newest first) and the timers it set, so that destroying an object cancels what it set.
// UI thread only.

#include <cstdint>
#include <forward_list>
#include <functional>
#include <memory>

#include "ecpp/extallocator.h"

namespace ecpp {

// Every framework object is made with the framework allocator.
template <class T, class... Args>
std::shared_ptr<T> makeShared(Args&&... args) {
    return std::allocate_shared<T>(extallocator<T>(), std::forward<Args>(args)...);
}

class Object {
public:
    using Ptr = std::shared_ptr<Object>;
    using ChildList = std::forward_list<Ptr, extallocator<Ptr>>;

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Processes the children, newest first, and stops at the first that returns false.
    virtual bool processEvents();
    virtual void onAdded() {}
    virtual void onRemoved() {}
    virtual ~Object();

    // Links an object owned elsewhere (not owned by the list); nothing when it has a parent.
    void addChild(Object& child);
    // Unlinks every entry of `child`; true when there was one. May destroy the child.
    bool removeChild(Object* child);

    // One-shot timer on the global loop, owned by this object; the handle may be dropped.
    Ptr setTimeout(std::function<void()> fn, unsigned ms);
    // Repeating timer on the global loop, running until its handle is destroyed.
    Ptr setInterval(std::function<void()> fn, unsigned ms);
    // Cancels a timer this object set and empties the handle; false when nothing was removed.
    bool clearTimeout(Ptr& handle);

    Object* parent = nullptr;
    ChildList children;

protected:
    // Links `child` at the front of the children when it has no parent; false otherwise.
    bool linkChild(Ptr child);
    // The default walk of processEvents, safe against children added or removed on the way.
    bool processChildren();

private:
    // Counts removals, so that a walk knows when its copy of the list may hold departed children.
    uint32_t removals = 0;
};

}  // namespace ecpp
