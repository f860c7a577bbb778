// The scrolled text field: scroll positions by the text's line count, the device's position
// taken on every draw (and kept within the text), the scroll bar and its thumb, and the arrows'
// held steps, which stop at both ends.

#include "widgets/scrollable_text_field.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ecpp/object.h"
#include "touch_driver.h"

namespace {

constexpr uint16_t kBox = 0x0861;
constexpr uint16_t kBar = 0xC618;
constexpr rect kField{0, 240, 1280, 720};
// The thumb's column and the track's inside top for the field above: the up button is at
// x 1120, the track starts 120 below it, the thumb 16 inside the track.
constexpr int kThumbX = 1180;
constexpr int kTrackInsideTop = 240 + 120 + 16;

std::string lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += (i ? "\nLine " : "Line ") + std::to_string(i + 1);
    }
    return text;
}

class TextField : public TouchFrameTest {
protected:
    std::shared_ptr<ScrollableTextField> make(int lineCount) {
        return ecpp::makeShared<ScrollableTextField>(model, lines(lineCount).c_str(), kField);
    }

    DornaManager model;
};

TEST_F(TextField, StepsByLineCount) {
    struct Case {
        int lines;
        int steps;
        bool bar;
    };
    const Case cases[] = {{1, 1, false}, {7, 1, false}, {8, 1, false}, {9, 1, false}, {10, 2, true}, {12, 4, true},
                          {30, 22, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        auto field = make(c.lines);
        clear();
        field->draw();
        EXPECT_EQ(field->steps, c.steps);
        // The box, and the arrows and track only when there is somewhere to scroll.
        EXPECT_EQ(pixel(60, 900), kBox);
        EXPECT_EQ(count(1120, 240, 120, 120, kBar) > 0, c.bar);
        EXPECT_EQ(count(1120, 840, 120, 120, kBar) > 0, c.bar);
        if (c.bar) {
            // The thumbs of all steps fill the track's inside exactly.
            const int inside = field->trackHeight - 8 * field->thumbMargin;
            EXPECT_EQ(field->thumbHeight + (inside / c.steps) * (c.steps - 1), inside);
        }
    }
}

TEST_F(TextField, FollowsTheDevicesPositionWithinTheText) {
    auto field = make(12);  // steps 0..3, thumb pitch 448 / 4 = 112
    struct Case {
        uint8_t device;
        int shown;
    };
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{200, 3}}) {
        SCOPED_TRACE(int(c.device));
        model.screenParams[0] = c.device;
        clear();
        field->draw();
        EXPECT_EQ(field->currentStep, c.shown);
        const int thumbTop = kTrackInsideTop + 112 * c.shown;
        EXPECT_EQ(pixel(kThumbX, thumbTop + 2), kBar);
        EXPECT_EQ(pixel(kThumbX, thumbTop + 109), kBar);
        if (c.shown > 0) {
            EXPECT_EQ(pixel(kThumbX, thumbTop - 2), kBox);
        }
        if (c.shown < 3) {
            EXPECT_EQ(pixel(kThumbX, thumbTop + 114), kBox);
        }
    }
}

TEST_F(TextField, ScrollingMovesTheTextALineAtATime) {
    auto field = make(12);
    const int skip = gfx_textArea_lineSkip(field->textArea);
    ASSERT_GT(skip, 0);
    model.screenParams[0] = 0;
    clear();
    field->draw();
    const auto atTop = snapshot();
    model.screenParams[0] = 1;
    clear();
    field->draw();
    // Inside the box, away from its clipped edges, each row shows what was one line lower.
    int differing = 0;
    for (int y = 320; y < 320 + 6 * skip; ++y) {
        for (int x = 60; x < 1040; ++x) {
            differing += pixel(x, y) != atTop[size_t((y + skip) * width + x)];
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(countNot(60, 320, 980, 6 * skip, kBox), 0);
}

TEST_F(TextField, HeldArrowsStepAndStopAtTheEnds) {
    auto field = make(12);
    const rect& up = field->upTouchRect;
    const rect& down = field->downTouchRect;
    const int upX = up.x + up.w / 2, upY = up.y + up.h / 2;
    const int downX = down.x + down.w / 2, downY = down.y + down.h / 2;
    uint32_t now = 1000;
    field->parser(upX, upY, TI_PRESSED, now);
    // Held up at step 0 stays at 0; no wrap to the last step.
    field->parser(upX, upY, TI_HELD, now);
    EXPECT_EQ(field->currentStep, 0);
    // Held down: a step at once, none before the 200 ms wait, then steps up to the last one.
    field->parser(downX, downY, TI_PRESSED, now += 10);
    field->parser(downX, downY, TI_HELD, now);
    EXPECT_EQ(field->currentStep, 1);
    field->parser(downX, downY, TI_HELD, now += 150);
    EXPECT_EQ(field->currentStep, 1);
    field->parser(downX, downY, TI_HELD, now += 60);
    EXPECT_EQ(field->currentStep, 2);
    for (int i = 0; i < 10; ++i) {
        field->parser(downX, downY, TI_HELD, now += 300);
    }
    EXPECT_EQ(field->currentStep, 3);
    // The device's position comes back with the next draw.
    model.screenParams[0] = 1;
    field->draw();
    EXPECT_EQ(field->currentStep, 1);
}

TEST_F(TextField, ShortTextTakesNoTouches) {
    auto field = make(5);
    model.screenParams[0] = 0;
    const uint32_t deadline = field->repeat.deadline;
    // Neither a press nor a hold where the down arrow would be starts the arrows' schedule.
    const int x = field->downTouchRect.x + 10, y = field->downTouchRect.y + 10;
    field->parser(x, y, TI_PRESSED, 4000);
    field->parser(x, y, TI_HELD, 5000);
    EXPECT_EQ(field->currentStep, 0);
    EXPECT_EQ(field->repeat.deadline, deadline);
    EXPECT_EQ(field->repeat.acceleration, 0);
}

}  // namespace
