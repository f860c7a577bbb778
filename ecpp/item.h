#pragma once
// The drawable, touchable node of the UI: a rectangle (relative to its parent item) with an
// opacity, a z order and a set of child items drawn in z order. It dispatches touch events
// down its tree and raises the four touch events; it fades its opacity with an Animation.
// Coordinates are pixels of the 1280x960 frame. UI thread only.

#include <cstdint>
#include <memory>
#include <set>

#include "ecpp/animation.h"
#include "ecpp/event_emitter.h"
#include "ecpp/extallocator.h"
#include "ecpp/object.h"
#include "gfx/image.h"
#include "host/touch_input.h"

namespace ecpp {

namespace ItemEvents {
ECPP_EVENT(Touch)
ECPP_EVENT(TouchPressed)
ECPP_EVENT(TouchReleased)
ECPP_EVENT(TouchOut)
}  // namespace ItemEvents

// Bits of Item::flags.
namespace ItemFlags {
constexpr uint8_t active = 0x01;           // a top-level item takes touches; a screen clears it while not current
constexpr uint8_t touchActive = 0x02;      // a contact pressed inside has not been released inside
constexpr uint8_t pressSuppressed = 0x04;  // added during a contact: its press raises no TouchPressed
constexpr uint8_t pressed = 0x08;          // governs TouchReleased and TouchOut
constexpr uint8_t trackOutside = 0x10;     // a release outside still counts; events inside add a type-4 Touch
constexpr uint8_t hidden = 0x20;           // neither drawn nor touched, children included
constexpr uint8_t consumeTouch = 0x40;     // handling an event inside ends the dispatch
constexpr uint8_t ignoreTouch = 0x80;      // drawn, but takes no touches, children included
}  // namespace ItemFlags

// r.x <= x <= r.x + r.w and r.y <= y <= r.y + r.h, edges included.
bool isRectangleSelected(int x, int y, rect r);

class Item : public Object,
             public ItemEvents::TouchEventEmitterTpl<int, int, ti_eventType>,
             public ItemEvents::TouchPressedEventEmitterTpl<int, int>,
             public ItemEvents::TouchReleasedEventEmitterTpl<int, int>,
             public ItemEvents::TouchOutEventEmitterTpl<int, int>,
             public virtual EE::DeferredBase {
public:
    using Ptr = std::shared_ptr<Item>;
    using WeakPtr = std::weak_ptr<Item>;

    // Children ordered by z (lower first), then by age, the older first, so that of two items
    // on the same z the one made later is drawn over the other, in every run alike (their
    // addresses, which ordered them before, depend on what the heap held). Set z before adding
    // an item.
    struct ItemPtrCompare {
        bool operator()(const Ptr& a, const Ptr& b) const {
            return a->z < b->z || (a->z == b->z && a->serial < b->serial);
        }
    };
    using ItemSet = std::set<Ptr, ItemPtrCompare, extallocator<Ptr>>;

    Item();
    ~Item() override;

    bool processEvents() override;
    void onAdded() override;
    virtual void fade(bool in, unsigned short ms);
    // Called last by removeAllHandlers.
    virtual void destroy() {}
    virtual void draw();
    // The touch dispatch; true when the event was consumed.
    virtual bool handleEvent(const ti_event& ev);
    virtual void handleTouch(short x, short y, ti_eventType type);
    virtual void handleTouchPressed(short x, short y);
    virtual void handleTouchReleased(short x, short y);
    virtual void handleTouchOut(short x, short y);

    // Adds a child item; false when it already had an object parent (it is then in the set
    // but not linked again).
    bool addItem(Ptr child);
    // The same for an item owned elsewhere.
    bool addItem(Item& child);
    void removeItem(Ptr child);

    // Adds an element and fades it in; fades it out and takes it out 250 ms later.
    template <class T>
    void addUiElementLive(std::shared_ptr<T> element);
    template <class T>
    void removeUiElementLive(std::shared_ptr<T> element);

    int16_t parentX() const;
    int16_t parentY() const;
    rect absBound() const;
    // This item and every item ancestor are active and not hidden.
    bool active() const;

    void fadeIn(int ms);
    void fadeOut(int ms);

    // Drains this item's deferred deliveries, then those of its children, depth first.
    void runAllDeferred();
    // Drops every handler of this item and its children, then calls destroy().
    void removeAllHandlers();

    bool isHidden() const { return (flags & ItemFlags::hidden) != 0; }
    void setHidden(bool hide) { hide ? flags |= ItemFlags::hidden : flags &= uint8_t(~ItemFlags::hidden); }
    // Drawn and offered touches: opacity not 0 and not hidden.
    bool visible() const { return opacity != 0 && !isHidden(); }

    // 1, 2, 3 ... in order of construction: the order of items on the same z.
    const uint64_t serial;
    uint8_t flags = ItemFlags::active;
    rect bound{0, 0, 0, 0};
    uint8_t opacity = 255;
    Item* parentItem = nullptr;
    std::shared_ptr<Animation> fadeAnimation;
    int8_t z = 0;
    ItemSet items;

protected:
    // The children in set order, held for a walk during which the set may change.
    std::vector<Ptr, extallocator<Ptr>> itemsSnapshot() const { return {items.begin(), items.end()}; }
    // Draws the visible children in z order.
    void drawChildren();
    // The top-level part of processEvents: touch dispatch of the last event, then drawing.
    void processTopLevel();
    // Takes `child` out of the item tree without any fade.
    void detachItem(const Ptr& child);

private:
    void startFade(bool in, int ms);
};

template <class T>
void Item::addUiElementLive(std::shared_ptr<T> element) {
    addItem(element);
    element->fade(true, 250);
}

template <class T>
void Item::removeUiElementLive(std::shared_ptr<T> element) {
    element->fade(false, 250);
    setTimeout([this, element] { detachItem(element); }, 250);
}

}  // namespace ecpp
