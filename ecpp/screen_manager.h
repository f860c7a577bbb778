#pragma once
// The root item of the UI: builds screens by registry name, keeps the stack of open screens,
// switches between them with a delay and fades, redraws the whole frame into the back buffer
// (at most frameRate times a second) and hands each finished frame to the display thread.
//
// Threads: everything runs on the UI thread except the hand-off: the published buffer is set
// under `mutex` (host_publishFrame), and only after that are the two `__framebuffer` slots
// exchanged, so the next frame is drawn into the buffer the display thread is not reading.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "ecpp/event_emitter.h"
#include "ecpp/item.h"
#include "ecpp/screen.h"
#include "gfx/image.h"

namespace ecpp {

namespace ScreenManagerEvents {
ECPP_EVENT(ScreenChange)
}  // namespace ScreenManagerEvents

class ScreenManager : public Item, public ScreenManagerEvents::ScreenChangeEventEmitterTpl<> {
public:
    using ScreenPtr = std::shared_ptr<Screen>;
    using Factory = std::function<ScreenPtr()>;

    explicit ScreenManager(unsigned short background);
    ~ScreenManager() override;

    bool processEvents() override;
    void draw() override;
    // Hooks of derived managers: just before publishing, and at the start of every turn.
    virtual void beforePublish() {}
    virtual void process() {}

    // Registers a factory that builds S from copies of `args` (references stay references).
    template <class S, class... Args>
    void registerScreenWith(const char* name, Args... args) {
        std::string key(name);
        registry[key] = [key, captured = std::tuple<Args...>(args...)]() -> ScreenPtr {
            std::shared_ptr<S> screen =
                std::apply([](auto&&... a) { return makeShared<S>(a...); }, captured);
            screen->name = key;
            return screen;
        };
    }
    // A fresh screen built by the registry, or empty.
    ScreenPtr createScreenByName(const std::string& name);

    ScreenPtr switchScreen(ScreenPtr s);
    ScreenPtr switchScreen(const char* name);
    ScreenPtr pushScreen(ScreenPtr s);
    ScreenPtr pushScreen(const char* name);
    ScreenPtr replaceScreen(const char* name);
    ScreenPtr popScreen();
    // Lets go of every screen: the stack, the one on show, one fading out and a pending switch.
    // Screens reach the model they were built on from their destructors, so a model's owner
    // calls this before the model's own destruction begins.
    void releaseScreens();

    // The top of the stack (changes at once with every stack operation).
    ScreenPtr currentScreen() const { return stack.empty() ? nullptr : stack.back(); }
    template <class T>
    std::shared_ptr<T> currentScreen() const {
        return std::dynamic_pointer_cast<T>(currentScreen());
    }

    uint16_t background;
    const image* backgroundImage = nullptr;
    bool noFill = false;
    std::map<std::string, Factory> registry;
    bool switchWithoutDelay = true;
    uint8_t frameRate = 0;
    uint32_t nextFrameTime = 0;  // clock time before which no frame is drawn; 0: no limit
    std::shared_ptr<Object> pendingSwitch;
    ScreenPtr current;
    std::deque<ScreenPtr> stack;

protected:
    // True when this frame is to be skipped by the frame-rate limit.
    bool fpsControlSkipFrame();
    void drawBackground();
    void publish();

private:
    using Stack = std::deque<ScreenPtr>;
    void switchScreens(Stack oldStack);
    // The old stack that the pending switch holds; a cancelled timer keeps its function until
    // the loop's next pass, so releaseScreens empties the stack itself.
    std::weak_ptr<Stack> switchingFrom;
    void completeSwitch(const Stack& oldStack);
    ScreenPtr lookUp(const Screen* asker, const char* name);
};

template <class... Args>
void Screen::pushScreen(Args&&... args) {
    manager.pushScreen(std::forward<Args>(args)...);
}

template <class... Args>
void Screen::switchScreen(Args&&... args) {
    manager.switchScreen(std::forward<Args>(args)...);
}

}  // namespace ecpp
