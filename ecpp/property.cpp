/*
 * Keeps the dependency links between properties in both directions and re-evaluates subscribers on
 * change. A shared alive flag lets a walk notice that its property was destroyed partway through.
 */
#include "ecpp/property.h"

#include <vector>

property_base* property_base::current = nullptr;

property_base::~property_base() {
    // Clearing the flag lets a notify or BusyScope still on the stack see that this property is
    // gone.
    if (alive) {
        *alive = false;
    }
    if (current == this) {
        current = nullptr;
    }
    clearSubscribers();
    clearDependencies();
}

property_base::link_sets& property_base::linkSets() {
    // The sets are allocated on the first link, so a property never read inside a getter holds
    // none.
    if (!links) {
        links = std::make_unique<link_sets>();
    }
    return *links;
}

std::shared_ptr<bool> property_base::aliveToken() {
    if (!alive) {
        alive = std::make_shared<bool>(true);
    }
    return alive;
}

void property_base::accessed() {
    // A getter that reads its own property makes no link to itself.
    if (current == nullptr || current == this) {
        return;
    }
    // Both directions are kept so that whichever side is destroyed first can unlink itself from
    // the other.
    linkSets().subscribers.insert(current);
    current->linkSets().dependencies.insert(this);
}

void property_base::clearDependencies() {
    if (!links) {
        return;
    }
    for (property_base* dependency : links->dependencies) {
        if (dependency->links) {
            dependency->links->subscribers.erase(this);
        }
    }
    links->dependencies.clear();
}

void property_base::clearSubscribers() {
    if (!links) {
        return;
    }
    for (property_base* subscriber : links->subscribers) {
        if (subscriber->links) {
            subscriber->links->dependencies.erase(this);
        }
    }
    links->subscribers.clear();
}

void property_base::notify() {
    if (!links || links->subscribers.empty()) {
        return;
    }
    // Taken before the walk, since a subscriber's evaluation may destroy this property and its
    // links with it.
    const std::shared_ptr<bool> stillThere = aliveToken();
    // Walks a copy because each subscriber's evaluate clears its dependencies, which erases it
    // from this set before its getter adds it back.
    const std::vector<property_base*> copy(links->subscribers.begin(), links->subscribers.end());
    for (property_base* subscriber : copy) {
        if (!*stillThere) {
            return;
        }
        // A subscriber destroyed by an earlier one has left the set.
        if (links->subscribers.count(subscriber) == 0) {
            continue;
        }
        subscriber->evaluate();
    }
}
