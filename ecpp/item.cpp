/*
 * Item is a node in a tree of UI items: a parent holds its children as shared pointers in items,
 * and each child points back through parentItem. On each processEvents turn the root takes the
 * last touch event and handleEvent passes it to children, last first, before turning it into
 * Touch, TouchPressed, TouchReleased and TouchOut events according to the flags. Positions are
 * relative to the parent chain and absBound sums them. Destruction unlinks the item from parent
 * and children and schedules handler removal for children that others still hold.
 */
#include "ecpp/item.h"

#include <cstdio>

#include "ecpp/application.h"
#include "gfx/clock.h"
#include "host/frame_size.h"

namespace ecpp {

namespace {

// handleEvent ignores events within this many pixels of any frame edge.
constexpr int touchBorder = 20;

// No-op deleter for a child added by reference, so the parent's set never deletes it.
void keepAlive(Item*) {}

bool contactGoesOn() {
    const ti_event* last = ti_lastEvent();
    return last != nullptr && (last->type == TI_PRESSED || last->type == TI_HELD);
}

}  // namespace

// Edges count here: rect {10, 10, 5, 5} accepts x from 10 to 15, unlike the strict test in
// handleEvent.
bool isRectangleSelected(int x, int y, rect r) {
    return r.x <= x && x <= r.x + r.w && r.y <= y && y <= r.y + r.h;
}

namespace {

// The serial of the last item made.
uint64_t lastSerial = 0;

}  // namespace

Item::Item() : serial(++lastSerial) {}

Item::~Item() {
    // Children that someone else keeps alive lose their handlers shortly after their parent is
    // gone (their handlers usually point into it); one still held after that is reported.
    if (ecppApp != nullptr) {
        for (const Ptr& child : items) {
            WeakPtr weak = child;
            // Each step re-locks the weak pointer, so a child freed by the first removeAllHandlers
            // is skipped by the later steps; use_count - 1 leaves out the lock's own reference.
            ecppApp->setTimeout(
                [weak] {
                    if (auto item = weak.lock()) {
                        item->removeAllHandlers();
                    }
                    if (auto item = weak.lock()) {
                        item->removeAllHandlers();
                    }
                    if (auto item = weak.lock()) {
                        std::printf("ITEM LEFT ALLOCATED x=%i y=%i, count %i\n", int(item->bound.x),
                                    int(item->bound.y), int(item.use_count() - 1));
                    }
                },
                1);
        }
    }
    // Only children still pointing here are unlinked, since a child may have been added to another
    // parent since.
    for (const Ptr& child : items) {
        if (child->parentItem == this) {
            child->parentItem = nullptr;
        }
    }
    items.clear();
    // An item added by reference (owned elsewhere) that dies first must not stay in its
    // parent's set.
    if (parentItem != nullptr) {
        // The whole set is scanned and every entry for this item is erased, because entries are
        // matched by raw pointer.
        for (auto it = parentItem->items.begin(); it != parentItem->items.end();) {
            it = it->get() == this ? parentItem->items.erase(it) : std::next(it);
        }
        parentItem = nullptr;
    }
    fadeAnimation.reset();
    ItemEvents::TouchOutEventEmitterTpl<int, int>::handlers.clear();
    ItemEvents::TouchReleasedEventEmitterTpl<int, int>::handlers.clear();
    ItemEvents::TouchPressedEventEmitterTpl<int, int>::handlers.clear();
    ItemEvents::TouchEventEmitterTpl<int, int, ti_eventType>::handlers.clear();
}

bool Item::addItem(Ptr child) {
    if (ecppApp != nullptr) {
        ecppApp->noteChange();  // a new item in the tree is drawn from the next frame on
    }
    Item* raw = child.get();
    items.insert(child);
    raw->parentItem = this;
    return linkChild(std::move(child));
}

bool Item::addItem(Item& child) {
    return addItem(Ptr(&child, keepAlive));
}

void Item::detachItem(const Ptr& child) {
    if (ecppApp != nullptr) {
        ecppApp->noteChange();
    }
    for (auto it = items.begin(); it != items.end();) {
        it = it->get() == child.get() ? items.erase(it) : std::next(it);
    }
    if (child->parentItem == this) {
        child->parentItem = nullptr;
    }
    removeChild(child.get());
}

void Item::removeItem(Ptr child) {
    detachItem(child);
}

// Sums the x of every ancestor in int and only then narrows to int16_t: parents at x 100 and 30
// give 130.
int16_t Item::parentX() const {
    int sum = 0;
    for (const Item* p = parentItem; p != nullptr; p = p->parentItem) {
        sum += p->bound.x;
    }
    return int16_t(sum);
}

int16_t Item::parentY() const {
    int sum = 0;
    for (const Item* p = parentItem; p != nullptr; p = p->parentItem) {
        sum += p->bound.y;
    }
    return int16_t(sum);
}

rect Item::absBound() const {
    return rect{int16_t(bound.x + parentX()), int16_t(bound.y + parentY()), bound.w, bound.h};
}

bool Item::active() const {
    for (const Item* p = this; p != nullptr; p = p->parentItem) {
        if ((p->flags & ItemFlags::active) == 0 || (p->flags & ItemFlags::hidden) != 0) {
            return false;
        }
    }
    return true;
}

bool Item::processEvents() {
    // Children are processed first; only the root dispatches the touch event and draws itself.
    const bool result = processChildren();
    if (parentItem == nullptr) {
        processTopLevel();
    }
    return result;
}

void Item::processTopLevel() {
    if ((flags & ItemFlags::active) != 0 && !isHidden()) {
        if (const ti_event* last = ti_lastEvent()) {
            const ti_event copy = *last;
            handleEvent(copy);
        }
    }
    if (opacity != 0) {
        draw();
    }
}

void Item::onAdded() {
    // An item added while a contact is down skips TouchPressed for that contact but still sets
    // pressed, so its release still raises TouchReleased.
    if (contactGoesOn()) {
        flags |= ItemFlags::pressSuppressed;
    }
}

void Item::fade(bool in, unsigned short ms) {
    for (const Ptr& child : itemsSnapshot()) {
        child->fade(in, ms);
    }
}

void Item::drawChildren() {
    for (const Ptr& child : itemsSnapshot()) {
        if (child->visible()) {
            child->draw();
        }
    }
}

void Item::draw() {
    if (isHidden()) {
        return;
    }
    drawChildren();
}

bool Item::handleEvent(const ti_event& ev) {
    if ((flags & (ItemFlags::hidden | ItemFlags::ignoreTouch)) != 0) {
        return false;
    }
    if (ev.x < touchBorder || ev.x > frameWidth - touchBorder || ev.y < touchBorder ||
        ev.y > frameHeight - touchBorder) {
        return false;
    }
    const rect b = absBound();
    // Strict comparisons: a touch exactly on the item's edge counts as outside.
    const bool inside = b.x < ev.x && ev.x < b.x + b.w && b.y < ev.y && ev.y < b.y + b.h;

    const auto children = itemsSnapshot();
    // Children go last to first, even where they lie outside this item; the first that returns
    // true ends handling, and this item then raises nothing.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->visible() && (*it)->handleEvent(ev)) {
            return true;
        }
    }

    const short localX = short(ev.x - b.x);
    const short localY = short(ev.y - b.y);
    if (inside) {
        if (ev.type == TI_PRESSED) {
            handleTouch(ev.x, ev.y, TI_PRESSED);
            if ((flags & ItemFlags::pressSuppressed) == 0) {
                handleTouchPressed(localX, localY);
            }
            flags |= ItemFlags::touchActive | ItemFlags::pressed;
        } else if (ev.type == TI_RELEASED) {
            handleTouch(ev.x, ev.y, TI_RELEASED);
            if ((flags & ItemFlags::pressed) != 0) {
                handleTouchReleased(localX, localY);
            }
            flags &= uint8_t(~(ItemFlags::touchActive | ItemFlags::pressed));
        } else if ((flags & ItemFlags::touchActive) != 0) {
            handleTouch(ev.x, ev.y, ev.type);
        }
        // A trackOutside item also gets a TI_OUT Touch for every event inside it.
        if ((flags & ItemFlags::trackOutside) != 0) {
            handleTouch(ev.x, ev.y, TI_OUT);
        }
        flags &= uint8_t(~ItemFlags::pressSuppressed);
        return (flags & ItemFlags::consumeTouch) != 0;
    }
    // Once a contact began here, each outside event raises TouchOut while pressed is still set,
    // then Touch with the real type.
    if ((flags & ItemFlags::touchActive) != 0) {
        if ((flags & ItemFlags::pressed) != 0) {
            handleTouchOut(ev.x, ev.y);
        }
        handleTouch(ev.x, ev.y, ev.type);
    }
    // For trackOutside items a release outside still raises TouchReleased, with local coordinates
    // that may be negative or beyond the size, and ends the contact.
    if ((flags & ItemFlags::trackOutside) != 0 && ev.type == TI_RELEASED) {
        if ((flags & ItemFlags::pressed) != 0) {
            handleTouchReleased(localX, localY);
        }
        flags &= uint8_t(~(ItemFlags::touchActive | ItemFlags::pressed));
    }
    flags &= uint8_t(~ItemFlags::pressSuppressed);
    return false;
}

void Item::handleTouch(short x, short y, ti_eventType type) {
    triggerTouch(x, y, type);
}

void Item::handleTouchPressed(short x, short y) {
    triggerTouchPressed(x, y);
}

void Item::handleTouchReleased(short x, short y) {
    triggerTouchReleased(x, y);
}

void Item::handleTouchOut(short x, short y) {
    triggerTouchOut(x, y);
}

void Item::startFade(bool in, int ms) {
    if (fadeAnimation) {
        removeChild(fadeAnimation.get());
    }
    // Taking v as progress out of 1000, a fade in from 55 gives 55 + 200 * 500 / 1000 = 155 at v =
    // 500, and 255 at the end.
    if (opacity == (in ? 255 : 0)) {
        return;
    }
    std::function<void(int)> step;
    if (in) {
        const int from = opacity;
        step = [this, from](int v) { opacity = uint8_t(from + (255 - from) * v / 1000); };
    } else {
        // Scales the opacity the item has at each step, so the fade ends at 0.
        step = [this](int v) { opacity = uint8_t((1000 - v) * opacity / 1000); };
    }
    auto animation = makeShared<Animation>(unsigned(ms < 0 ? 0 : ms), in ? Animation::EaseIn : Animation::EaseOut,
                                           step, std::function<void()>());
    fadeAnimation = animation;
    animation->last = -1;
    animation->start = get_ticks_count();
    linkChild(animation);
}

void Item::fadeIn(int ms) {
    startFade(true, ms);
}

void Item::fadeOut(int ms) {
    startFade(false, ms);
}

void Item::runAllDeferred() {
    runDeferred();
    for (const Ptr& child : itemsSnapshot()) {
        child->runAllDeferred();
    }
}

// Clears the deferred lists through the removers, then the touch lists, then every child's, before
// destroy runs on this item.
void Item::removeAllHandlers() {
    EE::DeferredBase::removeAllHandlers();
    ItemEvents::TouchEventEmitterTpl<int, int, ti_eventType>::handlers.clear();
    ItemEvents::TouchPressedEventEmitterTpl<int, int>::handlers.clear();
    ItemEvents::TouchReleasedEventEmitterTpl<int, int>::handlers.clear();
    ItemEvents::TouchOutEventEmitterTpl<int, int>::handlers.clear();
    for (const Ptr& child : itemsSnapshot()) {
        child->removeAllHandlers();
    }
    destroy();
}

}  // namespace ecpp
