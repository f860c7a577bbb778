#pragma once
// The clinician lock: per programme group, how many programmes the clinician left available,
// with a tile per group that opens its selection screen, a tile for the clock that opens the
// date screen, and "OK", which switches the lock on. "OK" takes no presses while the lock set is
// empty, so the lock never leaves the patient without a programme.
//
// Groups that the home screen does not show lose their lock flags when the screen is built. A
// 100 ms interval recounts the lock set (enabling or greying "OK") and shows the device clock
// on the clock tile. UI thread only.

#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/custom_tile.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"
#include "widgets/tile.h"

constexpr unsigned LOCK_REFRESH_MS = 100;

class LockScreen : public DornaScreen {
public:
    explicit LockScreen(DornaManager& model);
    ~LockScreen() override;

    // The interval's work: "OK" by the lock set's total, the clock onto its tile.
    void refresh();
    // The programmes counted for "OK": those of the shown preset groups, the home-custom and
    // EMG items and the custom groups.
    int lockSetTotal();
    // The clock tile's text: "hh:mm, dd/mm/yyyy".
    std::string clockText() const;
    // "OK": the lock on, home.
    void lock();

    std::shared_ptr<HeaderElement> header;
    std::weak_ptr<Tile> okTile;
    std::weak_ptr<CustomTile> setTimeTile;

private:
    // Clears the lock flags of `mode`'s programmes.
    void clearMode(int mode);
    void addCustomGroupTile(int psetIndex, int mode, const rect& grid, const image* icon, const char* target);
    void drawCounts(int x, int y, uint8_t alpha);
};
