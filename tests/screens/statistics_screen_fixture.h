#pragma once
// The statistics screens on a frame of our own and a clock the test moves: a model with its
// programme choices recorded, a probe screen for the home screen's name, and turns that run
// the screen's deferred events, fades and drawing the way the screen manager does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecpp/event_loop.h"
#include "ecpp/screen.h"
#include "i18n/i18n.h"
#include "model/dorna_manager.h"
#include "tests/ecpp/fake_clock.h"
#include "tests/widgets/touch_driver.h"
#include "widgets/dorna_screen.h"
#include "widgets/tile.h"

namespace statstest {

// A model whose last-used item the test sets, with the programme choices that screens make
// written down. Its last-used items: 1 to 19 are the programmes of mode 0; the EMG items
// follow 86, as on the four- and two-channel devices.
class RecordingModel : public DornaManager {
public:
    static constexpr int EMG_ITEMS = 86;

    int codedLastUsed() override { return coded; }
    unsigned short getModeOffset(int mode) override { return mode == 4 ? EMG_ITEMS : 0; }
    int getLastUsedMode(int c) override { return c >= 1 && c <= 19 ? 0 : -1; }
    int getLastUsedProg(int c) override { return c >= 1 && c <= 19 ? c : -1; }
    void setEmgWorkRest() override { calls.push_back("workrest"); }
    void setEts() override { calls.push_back("ets"); }
    void setEmg() override { calls.push_back("emg"); }
    void setStimProgram(int prog, int mode, bool) override {
        calls.push_back("stim " + std::to_string(prog) + " " + std::to_string(mode));
    }
    void setTemplate(int t) override {
        calls.push_back("template " + std::to_string(t));
        DornaManager::setTemplate(t);
    }

    int coded = 0;
    std::vector<std::string> calls;
};

}  // namespace statstest

class StatisticsScreenTest : public TouchFrameTest {
protected:
    void SetUp() override {
        TouchFrameTest::SetUp();
        i18n_loadTranslationData("Exit Exit\nRepeat Repeat\nminuteShort min\nsecondShort sec\n");
        model.registerScreenWith<DornaScreen, DornaManager&, unsigned char>("main", model, 14);
    }
    void TearDown() override {
        model.stack.clear();
        ecpp::globalLoop.timers.clear();
        TouchFrameTest::TearDown();
    }

    // One frame of a screen that stands alone: its deferred events, its animations and its
    // drawing, then 10 ms pass.
    static void turn(ecpp::Screen& screen) {
        screen.runAllDeferred();
        screen.processEvents();
        testclock::now += 10;
    }
    static void turns(ecpp::Screen& screen, int count) {
        for (int i = 0; i < count; ++i) {
            turn(screen);
        }
    }

    // Lets the screen manager's switch delay pass, so that the next switch starts afresh.
    static void completeSwitches() {
        testclock::now += 300;
        ecpp::globalLoop.process();
    }

    // The screen's tile with this label.
    static std::shared_ptr<Tile> tileLabelled(const ecpp::Screen& screen, const std::string& label) {
        for (const auto& item : screen.items) {
            if (auto tile = std::dynamic_pointer_cast<Tile>(item); tile && tile->text == label) {
                return tile;
            }
        }
        return nullptr;
    }

    statstest::RecordingModel model;
};
