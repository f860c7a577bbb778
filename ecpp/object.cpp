#include "ecpp/object.h"

#include <algorithm>
#include <vector>

#include "ecpp/event_loop.h"
#include "ecpp/timer_object.h"

namespace ecpp {

namespace {

// Non-owning entry for an object whose lifetime is managed elsewhere.
void keepAlive(Object*) {}

bool isLinked(const Object::ChildList& children, const Object* child) {
    return std::any_of(children.begin(), children.end(), [child](const Object::Ptr& p) { return p.get() == child; });
}

}  // namespace

Object::~Object() {
    for (const Ptr& child : children) {
        child->parent = nullptr;
    }
    if (parent != nullptr) {
        parent->removeChild(this);
    }
    // Children released here may, in their own destruction, reach objects that add to lists;
    // take each entry off the list before releasing it.
    while (!children.empty()) {
        Ptr child = std::move(children.front());
        children.pop_front();
        child.reset();
    }
}

bool Object::processEvents() {
    return processChildren();
}

bool Object::processChildren() {
    if (children.empty()) {
        return true;
    }
    // A child's processing may add or remove children of this object (handlers, timers,
    // animations); walk a copy and skip the ones that left on the way.
    std::vector<Ptr, extallocator<Ptr>> walk(children.begin(), children.end());
    const uint32_t removalsAtStart = removals;
    for (const Ptr& child : walk) {
        if (removals != removalsAtStart && !isLinked(children, child.get())) {
            continue;
        }
        if (!child->processEvents()) {
            return false;
        }
    }
    return true;
}

bool Object::linkChild(Ptr child) {
    if (child->parent != nullptr) {
        return false;
    }
    Object* raw = child.get();
    children.push_front(std::move(child));
    raw->parent = this;
    raw->onAdded();
    return true;
}

void Object::addChild(Object& child) {
    linkChild(Ptr(&child, keepAlive));
}

bool Object::removeChild(Object* child) {
    // Unlink first, then notify and release: onRemoved and the destructors may change this list.
    std::vector<Ptr, extallocator<Ptr>> removed;
    auto before = children.before_begin();
    for (auto it = children.begin(); it != children.end();) {
        if (it->get() == child) {
            removed.push_back(std::move(*it));
            it = children.erase_after(before);
        } else {
            before = it;
            ++it;
        }
    }
    if (removed.empty()) {
        return false;
    }
    ++removals;
    for (size_t i = 0; i < removed.size(); ++i) {
        child->parent = nullptr;
        child->onRemoved();
    }
    removed.clear();
    return true;
}

Object::Ptr Object::setTimeout(std::function<void()> fn, unsigned ms) {
    auto handle = makeShared<TimerObject>();
    std::weak_ptr<TimerObject> weak = handle;
    handle->id = globalLoop.setTimeout(
        [weak, fn = std::move(fn)]() {
            std::shared_ptr<TimerObject> self = weak.lock();
            if (!self) {
                return;
            }
            fn();
            // The timer is spent: a handle kept by the caller must not cancel a later timer that
            // comes to carry the same id.
            self->id = 0;
            // The function may have destroyed the owner; a destroyed owner leaves no parent.
            if (self->parent != nullptr) {
                self->parent->removeChild(self.get());
            }
        },
        ms);
    linkChild(handle);
    return handle;
}

Object::Ptr Object::setInterval(std::function<void()> fn, unsigned ms) {
    const int id = globalLoop.setInterval(std::move(fn), ms);
    auto handle = makeShared<TimerObject>();
    handle->id = id;
    linkChild(handle);
    return handle;
}

bool Object::clearTimeout(Ptr& handle) {
    const bool removed = handle != nullptr && removeChild(handle.get());
    handle.reset();
    return removed;
}

}  // namespace ecpp
