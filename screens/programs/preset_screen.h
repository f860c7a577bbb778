#pragma once
// The choice of the programme sets that the home screen shows: a list of the sets, each with
// its icon, its name and how many programmes it holds, marked when the home screen shows it.
// At most three custom sets (two sets in all on the one-channel device) can be marked, and the
// games only with a games card.
//
// The choice lives in the device: the marks always come back from the model's preset flags,
// so a tap shows no lasting change until the device's state changes the flags. UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/selection_list.h"

class PresetScreen : public DornaScreen {
public:
    explicit PresetScreen(DornaManager& model);
    ~PresetScreen() override;

    void draw() override;
    // The SD-card flag and the list's first visible entry: "%d %d".
    std::string serialize() const override;
    // Reads the two numbers of serialize (the entry kept within the list's steps), then marks
    // the entries from the device's preset flags. A text without both numbers changes nothing.
    bool deserialize(const std::string& text) override;

    // The handlers' work, callable on their own.
    // Fills every entry: mark, colour, icon and its two lines.
    void fillEntries();
    // Decides for every entry at once whether it may be chosen now.
    void updateSelectability();
    // A tap on entry k: the new choice goes to the model, the marks come back from its flags.
    void selectEntry(int k);
    // Marks entry k exactly when preset flag k is set.
    void marksFromFlags();

    std::shared_ptr<HeaderElement> header;
    std::shared_ptr<SelectionList> list;
};
