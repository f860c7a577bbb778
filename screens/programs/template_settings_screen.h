#pragma once
// The settings of a template run: the number of trials (1..100) and the line width (1..10,
// shown as percent), each with a − and a + tile that step while held and wrap around at their
// ends. The values are the screen's own until it is left; then they go to the model with their
// packed settings code. With the clinician lock on, the steppers are grey and take no touches.
// UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/hold_repeat.h"

constexpr uint8_t TEMPLATE_TRIALS_MAX = 100;
constexpr uint8_t TEMPLATE_LINE_WIDTH_MAX = 10;

// One step of a value of 1..`max`, down or up, wrapping around at both ends.
uint8_t templateSettings_step(uint8_t value, bool up, uint8_t max);

class TemplateSettingsScreen : public DornaScreen {
public:
    explicit TemplateSettingsScreen(DornaManager& manager);

    void draw() override;
    // "trials lineWidth sdCard", for example "5 5 1".
    std::string serialize() const override;
    // Takes the three numbers of the device's state text; the values are kept within their
    // ranges. A text without three numbers changes nothing and gives false.
    bool deserialize(const std::string& text) override;

    // Leaving: the values and their settings code go to the model.
    void store();
    // Done or the header bar: back to the screen below.
    void close();

    HoldRepeat repeat;  // the press-and-hold schedule of the four steppers
    uint8_t trials;
    uint8_t lineWidth;  // tenths of the full width
    std::shared_ptr<HeaderElement> header;
};
