#pragma once
// The general volume and the beep volume, each as a percentage over a vertical slider between a
// + and a − tile, and the one-entry list that mutes the voice prompts. The tiles ask the model for
// a change every 200 ms while they are held; the values shown are the device's. The mute entry is
// the mirror's own: it toggles the model's flag (the device state record's mute variable keeps
// what the device reported) and follows the device's state text.
// UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/hold_repeat.h"
#include "widgets/selection_list.h"

constexpr int VOLUME_LEVELS = 10;  // the knob's highest step; the beep volume's highest value

// The top of a slider's knob for a level from the device, kept on the slider's 11 steps.
int volume_knobTop(int y, int level);

class VolumesScreen : public DornaScreen {
public:
    explicit VolumesScreen(DornaManager& manager);

    void draw() override;
    // The SD-card flag and the mute flag: "1 0".
    std::string serialize() const override;
    // Takes the SD-card and mute flags (a flag the text lacks stays) and shows the mute mark.
    // True for any text.
    bool deserialize(const std::string& text) override;

    HoldRepeat repeat;
    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<SelectionList> list;

private:
    void showMuted();
    void toggleMuted();
};
