#pragma once
// One full-frame page of the UI: an item the size of the frame that holds the page's elements,
// belongs to one screen manager, fades its elements in and out as it becomes or stops being
// the current screen, and can frame one element with a focus frame. UI thread only.

#include <memory>
#include <string>

#include "ecpp/event_emitter.h"
#include "ecpp/item.h"

namespace ecpp {

class ScreenManager;

namespace ScreenEvents {
ECPP_EVENT(ScreenOut)
ECPP_EVENT(ScreenIn)
}  // namespace ScreenEvents

class Screen : public Item,
               public ScreenEvents::ScreenOutDeferredEventEmitterTpl<>,
               public ScreenEvents::ScreenInDeferredEventEmitterTpl<> {
public:
    using Ptr = std::shared_ptr<Screen>;
    using WeakPtr = std::weak_ptr<Screen>;

    explicit Screen(ScreenManager& manager);
    ~Screen() override;

    void draw() override;

    // Called by the manager instead of its own background when drawsBackground is set.
    virtual void drawBackground() {}
    virtual std::string getNestedTitle() const { return title; }
    virtual bool back() { return false; }
    virtual std::string serialize() const { return std::string(); }
    virtual bool deserialize(const std::string&) { return false; }
    // A screen of this name that this screen provides, before the manager asks its registry.
    virtual std::shared_ptr<Screen> load(std::string) { return nullptr; }

    // Forwarded to the manager; the resulting screen is dropped.
    template <class... Args>
    void pushScreen(Args&&... args);
    template <class... Args>
    void switchScreen(Args&&... args);

    // Adds an element to the screen and returns a weak pointer to it.
    template <class T>
    std::weak_ptr<T> addUiElement(std::shared_ptr<T> element) {
        addItem(element);
        return element;
    }

    ScreenManager& manager;
    int focus = -1;  // position in the child order of the framed element; -1 for none
    std::string name;
    std::string title;
    bool skipPublish = false;
    bool drawsBackground = false;

protected:
    void drawFocusFrame();
};

}  // namespace ecpp

// The forwarding templates need the whole manager.
#include "ecpp/screen_manager.h"
