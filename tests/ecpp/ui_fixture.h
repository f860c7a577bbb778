#pragma once
// A headless UI: an application paced by hand on the fake clock, two frame buffers of our own
// and the test acting as the display thread (it takes each published frame).

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "ecpp/application.h"
#include "ecpp/event_loop.h"
#include "fake_clock.h"
#include "gfx/image.h"
#include "host/frame_handoff.h"
#include "host/touch_input.h"

class UiTest : public FakeClockTest {
protected:
    void SetUp() override {
        FakeClockTest::SetUp();
        ti_init();
        disableMouseInteraction = false;
        savedBuffers[0] = __framebuffer[0];
        savedBuffers[1] = __framebuffer[1];
        buffers[0] = gfx_createImage(1280, 960);
        buffers[1] = gfx_createImage(1280, 960);
        __framebuffer[0] = buffers[0];
        __framebuffer[1] = buffers[1];
        buffer_to_publish = nullptr;
        app = std::make_unique<ecpp::Application>();
        app->nextFrame = 0;  // the test paces the turns itself
    }
    void TearDown() override {
        app.reset();
        ecpp::globalLoop.timers.clear();
        __framebuffer[0] = savedBuffers[0];
        __framebuffer[1] = savedBuffers[1];
        buffer_to_publish = nullptr;
        gfx_destroyImage(buffers[0]);
        gfx_destroyImage(buffers[1]);
        ti_init();
        FakeClockTest::TearDown();
    }

    // The pointer as the display thread would report it, in frame coordinates.
    void pointer(bool down, int x = 0, int y = 0) {
        state = HostPointerState{};
        state.windowExists = false;
        state.mouseWindowX = x;
        state.mouseWindowY = y;
        state.mouseButtons = down ? 1u : 0u;
    }

    // One application turn: the touch event, the children, the timers; then the display
    // thread takes what was published.
    void turn() {
        ti_event ev{};
        ti_getEventFrom(&ev, state);
        app->process();
        std::lock_guard<std::mutex> guard(mutex);
        if (buffer_to_publish != nullptr) {
            published.push_back({testclock::now, buffer_to_publish});
            buffer_to_publish = nullptr;
        }
    }

    // Turns every 10 ms for `ms` milliseconds, the first one now.
    void runFor(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            turn();
            advance(10);
        }
    }

    struct Published {
        uint32_t at;
        image* frame;
    };

    std::unique_ptr<ecpp::Application> app;
    image* buffers[2] = {nullptr, nullptr};
    image* savedBuffers[2] = {nullptr, nullptr};
    HostPointerState state;
    std::vector<Published> published;
};
