#include "ecpp/event_emitter.h"

namespace EE {

DeferredBase::~DeferredBase() {
    if (alive) {
        *alive = false;
    }
}

void DeferredBase::enqueue(std::function<void()> delivery) {
    auto last = queue.before_begin();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        last = it;
    }
    queue.insert_after(last, std::move(delivery));
}

void DeferredBase::runDeferred() {
    if (queue.empty()) {
        return;
    }
    if (!alive) {
        alive = std::make_shared<bool>(true);
    }
    const std::shared_ptr<bool> stillThere = alive;
    while (!queue.empty()) {
        // Taken off the queue before it runs: a handler may destroy this object, queue and all.
        std::function<void()> delivery = std::move(queue.front());
        queue.pop_front();
        delivery();
        if (!*stillThere) {
            return;
        }
    }
}

void DeferredBase::removeAllHandlers() {
    for (const auto& remover : removers) {
        remover();
    }
}

}  // namespace EE
