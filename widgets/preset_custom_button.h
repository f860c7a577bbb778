#pragma once
// The two-position switch of the stimulation programme list that chooses between the preset and
// the custom programmes: a rounded track with a sliding knob, a chevron pointing to the other
// position and the label of the current position on the side opposite the knob. The screen
// sets `custom` and reacts to the pressable events; a press itself does nothing.
// UI thread only.

#include <string>

#include "ecpp/pressable.h"
#include "gfx/text_area.h"
#include "model/dorna_manager.h"

class PresetCustomButton : public ecpp::Pressable<ecpp::UIElement> {
public:
    // `r` in frame pixels; the track is the 280 x 120 rectangle at its top left.
    PresetCustomButton(DornaManager& manager, rect r);

    void draw() override;

    DornaManager& manager;
    rect trackRect;
    bool custom = false;
    textArea_params textParams{};
    std::string labels[2];  // "PRESET" and "CUSTOM" in the language of the moment of construction
};
