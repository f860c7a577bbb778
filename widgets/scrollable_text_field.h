#pragma once
// A long text in a dark framed box, scrolled a line at a time, with up and down arrow buttons
// and a scroll bar on the right when it has more lines than the box shows. The device decides
// the scroll position: every draw takes it from the model's first screen parameter. The arrows
// step with the list hold schedule and stop at both ends; a step they take lasts until the
// next draw. UI thread only.

#include <cstdint>

#include "ecpp/ui_element.h"
#include "gfx/text_area.h"
#include "model/dorna_manager.h"
#include "widgets/hold_repeat.h"

// Nine lines fill the box; the scroll positions are counted from there.
constexpr int SCROLL_TEXT_VISIBLE_LINES = 9;

class ScrollableTextField : public ecpp::UIElement {
public:
    // `r` in frame pixels; the condition and application text screen places it at
    // {0, 240, 1280, 720}.
    ScrollableTextField(DornaManager& manager, const char* text, rect r);
    ~ScrollableTextField() override;

    void draw() override;

    // The steps of a draw and of a touch.
    // Takes the device's scroll position, kept within the text's positions.
    void mirrorSync();
    // Recomputes the scroll positions and the thumb from the text's line count.
    void updateSteps();
    // One line up (towards the start) or down; no wrap-around at either end.
    void changeStep(bool down);
    // A touch at the absolute point (x, y) of `type` at tick `now`.
    void parser(int x, int y, ti_eventType type, uint32_t now);

    DornaManager& manager;
    textArea_handle textArea;
    rect boxRect;
    int16_t textX;
    int16_t textY;
    rect upButtonRect;
    rect downButtonRect;
    rect upTouchRect;
    rect downTouchRect;
    int steps = 1;
    int trackHeight;
    int trackWidth = 120;
    int thumbHeight = 0;
    int currentStep = 0;
    int outlineUnits = 2;
    int thumbMargin = 4;
    int radiusUnits = 2;
    uint8_t alpha = 255;
    int thumbRadiusUnits = 0;
    HoldRepeat repeat;

private:
    void drawScrollBar(image* target);
};
