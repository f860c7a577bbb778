#pragma once
// The global EMG settings of the device (registry name "emgsettingsscreen", code 5), on two pages
// of a paged container: the volume entry, the threshold mode, the biofeedback sound and the mA
// upper limit; then the click sound and the filters of the EMG channels (only EMG.1 on the
// one-channel device). Each row has a label, its value and a pair of arrows; a tile at the top
// right turns to the next page, the header bar's back to the previous page or out.
//
// The settings live in the model (`emgSettings`, `maLimit`), filled from the device's bytes when
// the screen is built; the arrows change them there at once and offer them to the model's device
// commands, which do nothing in the mirror. Under the clinician lock the mA limit and the
// filters cannot be changed. The page-1 arrows repeat while held (stepper hold schedule); the
// page-2 arrows act once per press. UI thread only.

#include <functional>
#include <memory>
#include <string>

#include "ecpp/paged_container.h"
#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/hold_repeat.h"
#include "widgets/tile.h"

class EmgSettingsScreen : public DornaScreen {
public:
    explicit EmgSettingsScreen(DornaManager& manager);
    ~EmgSettingsScreen() override;

    void draw() override;
    // "page sdCard".
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // The header bar's back: the previous page, or out from the first.
    void goBack();

    // The arrow tiles of each row, left then right, for the screen's tests; null where the
    // build has no such row.
    enum Row : int { ROW_THRESHOLD, ROW_BIOFEEDBACK, ROW_MA_LIMIT, ROW_CLICK_SOUND, ROW_EMG1_FILTER, ROW_EMG2_FILTER };
    static constexpr int ROW_COUNT = 6;
    std::shared_ptr<Tile> arrows[ROW_COUNT][2];
    std::shared_ptr<Tile> volumeTile;
    std::shared_ptr<Tile> nextPageTile;

    HoldRepeat repeat;
    std::shared_ptr<ecpp::PagedContainer> pages;
    bool settingsChanged = false;
    std::shared_ptr<HeaderElement> header;
    const char* onOffTexts[2] = {"Off", "On"};

private:
    // A row's label, value and arrows at the row's place: `value` gives the value's text each
    // frame, `step` makes an arrow's step (true: the right arrow), on held touches with the hold
    // schedule or once per press.
    void addRow(Row row, const char* labelKey, std::function<std::string()> value,
                std::function<void(bool right)> step, bool holdRepeat);
    void addPageTurn();
    void addVolumeEntry();
    // A field of the settings byte changed on this screen.
    void markChanged();
    // The periodic offer of changed settings to the device.
    void synchronise();
};
