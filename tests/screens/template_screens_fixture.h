#pragma once
// For the tests of the template screens: the PC model with the template commands it is given
// written down, on a frame and a clock of the test's own, with a plain screen under the one
// tested so that leaving it has somewhere to go.

#include <memory>
#include <string>
#include <vector>

#include "ecpp/event_loop.h"
#include "ecpp/object.h"
#include "model/test_dorna_manager.h"
#include "tests/screens/system_screen_helpers.h"
#include "tests/widgets/touch_driver.h"
#include "widgets/dorna_screen.h"
#include "widgets/tile.h"

namespace template_screens {

class TemplateCommandRecorder : public TestDornaManager {
public:
    void setTemplateSettings(unsigned char t, unsigned char code) override {
        calls.push_back("setTemplateSettings " + std::to_string(t) + " " + std::to_string(code));
    }
    void setTemplateCustomPattern(unsigned char i, unsigned char v) override {
        calls.push_back("setTemplateCustomPattern " + std::to_string(i) + " " + std::to_string(v));
    }
    void setLastUsedItems(int item) override { calls.push_back("setLastUsedItems " + std::to_string(item)); }
    void sendGFVariables(int v) override { calls.push_back("sendGFVariables " + std::to_string(v)); }

    std::vector<std::string> calls;
};

class TemplateScreenTest : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        model.switchScreen(ecpp::makeShared<DornaScreen>(model, 0));
        settle();
    }
    void TearDown() override {
        model.stack.clear();
        model.current.reset();
        TouchFrameTest::TearDown();
    }

    // Pushes `screen` and lets the switch complete.
    template <class S>
    std::shared_ptr<S> open(std::shared_ptr<S> screen) {
        model.pushScreen(screen);
        settle();
        return screen;
    }

    // A few turns of the main loop without drawing: the deliveries, then the clock moved on
    // past the manager's switch delay and the timers then due.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            model.runAllDeferred();
            advance(100);
            ecpp::globalLoop.process();
        }
    }

    TemplateCommandRecorder model;
};

}  // namespace template_screens
