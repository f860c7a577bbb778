#include "ecpp/event_emitter.h"

#include "ecpp/application.h"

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
    // Delivered in the next turn's event processing, which is to come soon.
    if (ecpp::ecppApp != nullptr) {
        ecpp::ecppApp->noteWork();
    }
}

void DeferredBase::runDeferred() {
    if (queue.empty()) {
        return;
    }
    if (!alive) {
        alive = std::make_shared<bool>(true);
    }
    const std::shared_ptr<bool> stillThere = alive;
    // A handler may change anything a frame shows.
    if (ecpp::ecppApp != nullptr) {
        ecpp::ecppApp->noteChange();
    }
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
