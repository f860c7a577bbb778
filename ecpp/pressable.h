#pragma once
// Makes a UI element pressable: on top of the item's touch events it raises the deferred
// events Pressed, StartedPressing and StoppedPressing, with an optional auto-repeat while the
// contact is held. UI thread only.

#include <cstdint>
#include <memory>

#include "ecpp/event_emitter.h"
#include "ecpp/grid_ui_element.h"
#include "ecpp/ui_element.h"

namespace ecpp {

namespace PressableEvents {
ECPP_EVENT(Pressed)
ECPP_EVENT(StartedPressing)
ECPP_EVENT(StoppedPressing)
}  // namespace PressableEvents

// Repeat modes.
constexpr uint8_t pressRepeatNone = 0;
constexpr uint8_t pressRepeatPressed = 1;          // Pressed again every period after the delay
constexpr uint8_t pressRepeatStartedPressing = 2;  // StartedPressing again every period

template <class T>
class Pressable : public T,
                  public PressableEvents::PressedDeferredEventEmitterTpl<>,
                  public PressableEvents::StartedPressingDeferredEventEmitterTpl<>,
                  public PressableEvents::StoppedPressingDeferredEventEmitterTpl<> {
public:
    explicit Pressable(const rect& r) : T(r) {}
    ~Pressable() override {
        repeatTimer.reset();
        PressableEvents::StoppedPressingEventEmitterTpl<>::handlers.clear();
        PressableEvents::StartedPressingEventEmitterTpl<>::handlers.clear();
        PressableEvents::PressedEventEmitterTpl<>::handlers.clear();
    }

    // Called at the start of every press the element accepts.
    virtual void handlePress() {}

    void handleTouchPressed(short x, short y) override {
        if (!disabled) {
            if (!holding) {
                this->triggerStartedPressing();
            }
            holding = true;
            handlePress();
            const rect at = this->absBound();
            pressedX = at.x;
            pressedY = at.y;
            stopRepeat();
            if (mode == pressRepeatStartedPressing) {
                repeatCount = 0;
                repeatTimer = this->setInterval(
                    [this] {
                        this->triggerStartedPressing();
                        ++repeatCount;
                    },
                    period);
            } else if (mode == pressRepeatPressed) {
                repeatCount = 0;
                countdown = delay;
                repeatTimer = this->setInterval(
                    [this] {
                        if (countdown != 0) {
                            // Never below 0: a delay that is not a multiple of the period
                            // rounds up to the next period.
                            countdown = countdown > period ? uint16_t(countdown - period) : 0;
                        } else {
                            this->triggerPressed();
                            ++repeatCount;
                        }
                    },
                    period);
            }
        }
        T::handleTouchPressed(x, y);
    }

    void handleTouchReleased(short x, short y) override {
        if (!disabled) {
            endHold();
            stopRepeat();
            if (unmoved()) {
                this->triggerPressed();
            }
        }
        T::handleTouchReleased(x, y);
    }

    void handleTouchOut(short x, short y) override {
        if (!disabled) {
            endHold();
            stopRepeat();
        }
        T::handleTouchOut(x, y);
    }

    void handleTouch(short x, short y, ti_eventType type) override {
        if (!disabled && type == TI_HELD && !unmoved()) {
            // Scrolled away under the finger: the hold ends (the repeat runs on until release).
            if (holding) {
                this->triggerStoppedPressing();
            }
            holding = false;
        }
        T::handleTouch(x, y, type);
    }

    std::shared_ptr<Object> repeatTimer;
    int16_t pressedX = 0;
    int16_t pressedY = 0;
    uint16_t countdown = 0;
    bool holding = false;
    bool disabled = false;
    uint16_t repeatCount = 0;
    uint16_t delay = 300;
    uint16_t period = 100;
    uint8_t mode = pressRepeatNone;

private:
    bool unmoved() const {
        const rect at = this->absBound();
        return at.x == pressedX && at.y == pressedY;
    }
    void endHold() {
        if (holding) {
            this->triggerStoppedPressing();
            holding = false;
        }
    }
    void stopRepeat() {
        if (repeatTimer) {
            this->clearTimeout(repeatTimer);
            repeatTimer.reset();
        }
    }
};

template <int N>
class PressableGridUIElement : public Pressable<GridUIElement<N>> {
public:
    explicit PressableGridUIElement(const rect& r) : Pressable<GridUIElement<N>>(r) {}
};

}  // namespace ecpp
