/*
 * Keeps the screen stack and turns each stack change into a timed switch. The old top gets
 * ScreenOut at once, and after 200 ms, or with no delay for the first switch, completeSwitch
 * detaches it and then attaches and shows the new top. Each turn, processEvents runs the hooks,
 * deferred work and children. draw uses change counts and the frame-rate limit to decide whether
 * drawFrame repaints the background and children into __framebuffer[1]; publish then hands that
 * buffer off and swaps the two slots. Clock reads during processing or drawing count as changes,
 * so time-driven pictures keep redrawing.
 */
#include "ecpp/screen_manager.h"

#include <cstdio>
#include <utility>

#include "ecpp/application.h"
#include "gfx/blit.h"
#include "gfx/clock.h"
#include "gfx/fill.h"
#include "host/frame_handoff.h"

namespace ecpp {

ScreenManager::ScreenManager(unsigned short background) : background(background) {}

ScreenManager::~ScreenManager() {
    // Drops the handle of a pending switch, whose function captures this manager.
    pendingSwitch.reset();
    ScreenManagerEvents::ScreenChangeEventEmitterTpl<>::handlers.clear();
}

ScreenManager::ScreenPtr ScreenManager::createScreenByName(const std::string& name) {
    auto it = registry.find(name);
    if (it == registry.end()) {
        return nullptr;
    }
    // The factory runs on every call, so each lookup of a name yields a new screen.
    return it->second();
}

ScreenManager::ScreenPtr ScreenManager::lookUp(const Screen* asker, const char* name) {
    ScreenPtr screen;
    if (asker != nullptr) {
        // load is not const, hence the cast; the asker passed in is always a screen from the
        // stack.
        screen = const_cast<Screen*>(asker)->load(name);
    }
    if (!screen) {
        screen = createScreenByName(name);
    }
    if (!screen) {
        std::printf("missing screen: %s\n", name);
    }
    return screen;
}

ScreenManager::ScreenPtr ScreenManager::switchScreen(ScreenPtr s) {
    // The previous stack is copied before the change, so switchScreens can send ScreenOut to its
    // top and completeSwitch can detach that screen.
    Stack old = stack;
    stack.clear();
    stack.push_back(s);
    switchScreens(std::move(old));
    return s;
}

ScreenManager::ScreenPtr ScreenManager::switchScreen(const char* name) {
    // By name, switchScreen asks only the registry, whereas push and replace first ask a screen on
    // the stack.
    ScreenPtr screen = createScreenByName(name);
    if (!screen) {
        std::printf("missing screen: %s\n", name);
        return nullptr;
    }
    return switchScreen(std::move(screen));
}

ScreenManager::ScreenPtr ScreenManager::pushScreen(ScreenPtr s) {
    Stack old = stack;
    stack.push_back(s);
    switchScreens(std::move(old));
    return s;
}

ScreenManager::ScreenPtr ScreenManager::pushScreen(const char* name) {
    ScreenPtr screen = lookUp(stack.empty() ? nullptr : stack.back().get(), name);
    if (!screen) {
        return nullptr;
    }
    return pushScreen(std::move(screen));
}

ScreenManager::ScreenPtr ScreenManager::replaceScreen(const char* name) {
    // The replacement is looked up through the screen below the top, the one it will sit on; with
    // fewer than two screens, only the registry is asked.
    ScreenPtr screen = lookUp(stack.size() >= 2 ? stack[stack.size() - 2].get() : nullptr, name);
    if (!screen) {
        return nullptr;
    }
    Stack old = stack;
    if (!stack.empty()) {
        stack.pop_back();
    }
    stack.push_back(screen);
    switchScreens(std::move(old));
    return screen;
}

ScreenManager::ScreenPtr ScreenManager::popScreen() {
    // With at most one screen there is nothing to return to, so the registry's main screen
    // replaces the whole stack, and that new screen is returned instead of a removed one.
    if (stack.size() < 2) {
        return switchScreen("main");
    }
    Stack old = stack;
    ScreenPtr top = stack.back();
    stack.pop_back();
    switchScreens(std::move(old));
    return top;
}

void ScreenManager::releaseScreens() {
    if (const std::shared_ptr<Stack> from = switchingFrom.lock()) {
        // Emptying the shared old stack lets its screens go even while the cancelled timer still
        // holds its function.
        from->clear();
    }
    clearTimeout(pendingSwitch);
    stack.clear();
    current.reset();
    // Only screens are detached; other children of the manager stay.
    for (const Item::Ptr& item : itemsSnapshot()) {
        if (dynamic_cast<Screen*>(item.get()) != nullptr) {
            detachItem(item);
        }
    }
}

void ScreenManager::switchScreens(Stack oldStack) {
    // While a switch is pending, a further change sends no second ScreenOut and keeps the first
    // old stack, so completeSwitch detaches the screen that was on show then and attaches only the
    // final top.
    if (pendingSwitch) {
        // The pending switch shows whatever is on top when it completes.
        triggerScreenChange();
        return;
    }
    if (!oldStack.empty() && oldStack.back()) {
        oldStack.back()->triggerScreenOut();
    }
    triggerScreenChange();
    // The delay is 200 ms, except for the one switch after switchWithoutDelay is set, which then
    // clears the flag; it starts true, so the first switch runs with no delay.
    const unsigned delay = switchWithoutDelay ? 0 : 200;
    // The old stack lives in a shared block, so releaseScreens can empty it through switchingFrom
    // while the timer still holds it.
    auto from = std::make_shared<Stack>(std::move(oldStack));
    switchingFrom = from;
    pendingSwitch = setTimeout([this, from] { completeSwitch(*from); }, delay);
    switchWithoutDelay = false;
}

void ScreenManager::completeSwitch(const Stack& oldStack) {
    // If the old top is also the new top, it is detached here and attached again just below.
    if (!oldStack.empty() && oldStack.back()) {
        detachItem(oldStack.back());
    }
    if (stack.empty() || !stack.back()) {
        current.reset();
    } else {
        current = stack.back();
        addItem(current);
        current->triggerScreenIn();
    }
    pendingSwitch.reset();
    // When frameOnSwitch is set, the new screen is drawn right away instead of at the next turn's
    // draw.
    if (frameOnSwitch && current) {
        showSwitchedScreen();
    }
}

void ScreenManager::showSwitchedScreen() {
    // What the next turn would do before its frame, done now: ScreenIn starts the elements'
    // fade, whose first step sets their opacity.
    runAllDeferred();
    // Clock reads made while the new screen processes count as a change for the next frameDue
    // check.
    const uint64_t reads = clock_readCount();
    current->processEvents();
    noteIfClockRead(reads);
    // No frame of its own is drawn when this manager is nested inside another item or is fully
    // transparent.
    if (parentItem != nullptr || opacity == 0) {
        return;
    }
    drawFrame();
    // Restarts the frame-rate limit's wait from this frame with a period of 1000 / frameRate ms,
    // e.g. 50 at 20 frames a second.
    if (nextFrameTime != 0 && frameRate != 0) {
        nextFrameTime = timer_new(1000u / frameRate);  // never 0, which would switch the limit off
    }
}

bool ScreenManager::processEvents() {
    // Comparing this count with the count after processing shows whether anything read the time
    // during processing.
    const uint64_t reads = clock_readCount();
    process();
    runAllDeferred();
    const bool result = processChildren();
    noteIfClockRead(reads);
    // Only a top-level manager reports touches as changes and runs the top-level hook.
    if (parentItem == nullptr) {
        if (ti_lastEvent() != nullptr && ecppApp != nullptr) {
            ecppApp->noteChange();  // a touch goes to the items
        }
        processTopLevel();
    }
    return result;
}

void ScreenManager::noteIfClockRead(uint64_t reads) {
    if (clock_readCount() != reads && ecppApp != nullptr) {
        ecppApp->noteChange();
    }
}

bool ScreenManager::frameDue() const {
    // A frame is due when nothing has been drawn yet, when there is no application to count
    // changes, or when the change count or any background setting differs from the values
    // drawFrame stored.
    return !drawnOnce || ecppApp == nullptr || ecppApp->changeCount() != drawnChanges || background != drawnBackground ||
           backgroundImage != drawnBackgroundImage || noFill != drawnNoFill;
}

bool ScreenManager::fpsControlSkipFrame() {
    // No limit without a time or a rate (a rate of 0 would divide by zero).
    if (nextFrameTime == 0 || frameRate == 0) {
        return false;
    }
    if (!ticks_reached(get_ticks_count(), nextFrameTime)) {
        return true;
    }
    // The next slot is normally one period later, but if the loop has fallen more than a period
    // behind it restarts a period from now, e.g. at 20 fps with a slot at 1000: now 1010 gives
    // 1050, now 1200 gives 1250.
    const uint32_t period = 1000u / frameRate;
    const uint32_t now = get_ticks_count();
    if (!ticks_reached(nextFrameTime + period, now)) {
        nextFrameTime = now + period;
    } else {
        nextFrameTime += period;
    }
    if (nextFrameTime == 0) {
        nextFrameTime = 1;  // 0 would switch the limit off
    }
    return false;
}

void ScreenManager::drawBackground() {
    image* target = __framebuffer[1];
    // The buffer of a screen that is not published is left as it is, apart from the screen's own
    // background drawing.
    if (current && current->skipPublish) {
        if (current->drawsBackground) {
            current->drawBackground();
        }
        return;
    }
    if (current && current->drawsBackground) {
        current->drawBackground();
        return;
    }
    if (backgroundImage != nullptr) {
        // With neither a screen background nor an image, noFill leaves whatever the buffer held
        // underneath the children.
        gfx_blit(backgroundImage, 0, 0, target);
    } else if (!noFill) {
        gfx_fillColorA(target, 0, 0, target->width - 1, target->height - 1, background, 255);
    }
}

void ScreenManager::publish() {
    // An empty stack, an empty top or a top with skipPublish keeps the frame back and leaves the
    // slots unswapped, so the next frame draws over the same buffer.
    if (stack.empty() || !stack.back() || stack.back()->skipPublish) {
        return;
    }
    host_publishFrame(__framebuffer[1]);
    std::swap(__framebuffer[0], __framebuffer[1]);
}

void ScreenManager::draw() {
    // An unchanged frame is skipped before the rate limit is consulted, so it does not use up the
    // limit's slot.
    if (drawsOnlyChanges && !frameDue()) {
        return;
    }
    if (fpsControlSkipFrame()) {
        if (drawsOnlyChanges && ecppApp != nullptr) {
            ecppApp->wakeBy(nextFrameTime);  // the frame waits for its slot
        }
        return;
    }
    drawFrame();
}

void ScreenManager::drawFrame() {
    if (__framebuffer[1] == nullptr) {
        return;
    }
    // These are the values frameDue compares next time; they are stored before drawing, so a
    // change noted during drawing, such as a clock read, makes the next frame due.
    drawnOnce = true;
    drawnChanges = ecppApp != nullptr ? ecppApp->changeCount() : 0;
    drawnBackground = background;
    drawnBackgroundImage = backgroundImage;
    drawnNoFill = noFill;
    const uint64_t reads = clock_readCount();
    drawBackground();
    if (!isHidden()) {
        drawChildren();
    }
    beforePublish();
    publish();
    // A picture that shows the time (a blink, a pulse) changes with it.
    noteIfClockRead(reads);
}

}  // namespace ecpp
