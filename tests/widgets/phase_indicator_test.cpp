// The phase indicator: which boxes and when the "+" box shows, the boxes' numbers and "+",
// adding and selecting phases by touch, the colours of the selected box, and device counts
// beyond five.

#include "widgets/phase_indicator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ecpp/object.h"
#include "gfx/fonts.h"
#include "model/dorna_manager.h"
#include "model/program_catalogue.h"
#include "custom_programme_fixture.h"

namespace {

constexpr rect kIndicatorArea{0, 0, 1280, 160};
constexpr int kBoxY = 80;
int boxX(int k) { return 460 + 100 * k + 40; }  // centre of box k

class PhaseIndicatorTest : public CustomProgrammeTest {
protected:
    std::shared_ptr<PhaseIndicator> make(bool editable, int colourIndex = 3) {
        auto indicator = ecpp::makeShared<PhaseIndicator>(model, 0, editable, false, colourIndex, kIndicatorArea);
        indicator->onPhaseChanged([this] { ++changes; });
        return indicator;
    }
    void tap(PhaseIndicator& indicator, int k) {
        press(indicator, boxX(k), kBoxY);
        release(indicator);
        release(indicator);
        indicator.runDeferred();
    }
    // Boxes drawn, by the fill of the middle of each box's top (0 where none is drawn).
    std::vector<uint16_t> boxFills() {
        std::vector<uint16_t> fills;
        for (int k = 0; k < 5; ++k) {
            const uint16_t c = pixel(boxX(k), 20);
            fills.push_back(c == kBg ? 0 : c);
        }
        return fills;
    }

    int changes = 0;
};

TEST_F(PhaseIndicatorTest, AddingAPhaseSelectsItAndHidesThePlusUntilItHasAType) {
    auto indicator = make(true);
    indicator->runDeferred();
    EXPECT_EQ(changes, 1);  // raised once when built
    indicator->draw();
    EXPECT_EQ(boxFills(), (std::vector<uint16_t>{0x8CB3, 0x6B6D, 0, 0, 0}));  // "1" selected, "+"

    tap(*indicator, 1);
    EXPECT_EQ(dorna_custom.count, 2);
    EXPECT_EQ(dorna_custom.phases[1].type, 7);
    EXPECT_EQ(indicator->selectedPhase, 1);
    EXPECT_EQ(changes, 2);
    model.customView = 1;  // the selected box follows the model's byte
    clear();
    indicator->draw();
    EXPECT_EQ(boxFills(), (std::vector<uint16_t>{0x6B6D, 0x8CB3, 0, 0, 0}));  // no "+" after an empty phase

    dorna_custom.phases[1].type = 4;
    clear();
    indicator->draw();
    EXPECT_EQ(boxFills(), (std::vector<uint16_t>{0x6B6D, 0x8CB3, 0x6B6D, 0, 0}));
}

TEST_F(PhaseIndicatorTest, NoPlusWithoutTimeLeftOrWithFivePhases) {
    auto indicator = make(true);
    dorna_custom.phases[0].phaseTime = 5950;
    indicator->draw();
    EXPECT_FALSE(indicator->addBoxShown());
    EXPECT_EQ(boxFills(), (std::vector<uint16_t>{0x8CB3, 0, 0, 0, 0}));
    dorna_custom.phases[0].phaseTime = 5939;
    EXPECT_TRUE(indicator->addBoxShown());

    dorna_custom.count = 5;
    for (auto& phase : dorna_custom.phases) {
        phase = kqdevice_phase_make(3, 10, 200, 0, 0, 0, 0, 60);
    }
    clear();
    indicator->draw();
    EXPECT_EQ(boxFills(), (std::vector<uint16_t>{0x8CB3, 0x6B6D, 0x6B6D, 0x6B6D, 0x6B6D}));
    tap(*indicator, 4);
    EXPECT_EQ(dorna_custom.count, 5);
    EXPECT_EQ(indicator->selectedPhase, 4);

    // A count the device wrote beyond five shows five boxes.
    dorna_custom.count = 200;
    clear();
    indicator->draw();
    EXPECT_EQ(boxFills().back(), 0x6B6D);
    indicator->addPhase();
    EXPECT_EQ(dorna_custom.count, 200);
}

TEST_F(PhaseIndicatorTest, TouchesSelectOnlyPhasesThatExist) {
    dorna_custom.count = 2;
    dorna_custom.phases[1] = kqdevice_phase_make(4, 10, 200, 5, 6, 8, 8, 600);
    auto fixed = make(false);
    fixed->runDeferred();
    tap(*fixed, 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(fixed->selectedPhase, 0);
    tap(*fixed, 1);
    EXPECT_EQ(fixed->selectedPhase, 1);
    fixed->draw();
    EXPECT_EQ(boxFills(), (std::vector<uint16_t>{0x8CB3, 0x6B6D, 0, 0, 0}));  // no "+" without editing

    // Editable: box 2 adds a phase after two typed ones; box 4 needs four phases.
    changes = 0;
    auto editable = make(true);
    editable->runDeferred();
    tap(*editable, 4);
    EXPECT_EQ(dorna_custom.count, 2);
    tap(*editable, 2);
    EXPECT_EQ(dorna_custom.count, 3);
    EXPECT_EQ(editable->selectedPhase, 2);
    tap(*editable, 3);  // phase 3 has no type yet: nothing
    EXPECT_EQ(dorna_custom.count, 3);
    EXPECT_EQ(changes, 2);
}

TEST_F(PhaseIndicatorTest, BoxesShowTheirNumbersAndThePlus) {
    dorna_custom.count = 3;
    dorna_custom.phases[1] = kqdevice_phase_make(4, 10, 200, 5, 6, 8, 8, 600);
    dorna_custom.phases[2] = kqdevice_phase_make(5, 10, 200, 5, 6, 8, 8, 600);
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "fixed");
        auto indicator = make(editable);
        clear();
        indicator->draw();
        // Each text from 24 pixels into its box, 76 down; box 0 selected (0x8CB3), the others 0x6B6D.
        const char* texts[] = {"1", "2", "3", editable ? "+" : nullptr};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const int x = 460 + 100 * k;
            if (texts[k] == nullptr) {
                EXPECT_EQ(count(x, 0, 80, 160, kBg), 80 * 160);
                continue;
            }
            EXPECT_TRUE(inkFits(inkBox(x + 8, 30, 64, 120, k == 0 ? 0x8CB3 : 0x6B6D),
                      textBox(font_segoe_12, x + 24, 76, texts[k])));
        }
    }
}

TEST_F(PhaseIndicatorTest, BuildingClearsThePhasesAfterTheLastAndEveryDrawAsksForARecount) {
    dorna_custom.count = 2;
    dorna_custom.phases[1] = kqdevice_phase_make(4, 10, 200, 5, 6, 8, 8, 600);
    dorna_custom.phases[3] = kqdevice_phase_make(4, 10, 200, 5, 6, 8, 8, 600);
    auto indicator = make(true, 0);
    EXPECT_EQ(dorna_custom.phases[3].type, 7);
    EXPECT_EQ(dorna_custom.phases[3].phaseTime, 0);
    EXPECT_TRUE(model.customProgramRefresh);
    model.customProgramRefresh = false;
    indicator->draw();
    EXPECT_TRUE(model.customProgramRefresh);
    EXPECT_EQ(pixel(boxX(0), 20), 0x247D);      // colour entry 0
    EXPECT_EQ(pixel(boxX(0), 158), 0x457F);     // its outline at the bottom
}

TEST_F(PhaseIndicatorTest, PendingReselectionRunsOnTheFirstDraw) {
    auto indicator = ecpp::makeShared<PhaseIndicator>(model, 3, true, true, 2, kIndicatorArea);
    indicator->onPhaseChanged([this] { ++changes; });
    indicator->draw();
    indicator->draw();
    indicator->runDeferred();
    EXPECT_EQ(changes, 2);  // built, then the first draw; not the second
    EXPECT_FALSE(indicator->pendingPhaseChange);
}

TEST(PhaseColours, ProgrammesTakeThePlayListColours) {
    const int expected[] = {0, 3, 0, 2, 4, 1, 5, 0, 0};
    for (int p = 0; p <= 8; ++p) {
        EXPECT_EQ(phase_colourIndex(p), expected[p]) << p;
    }
}

}  // namespace
