#pragma once
// The home screen ("main", code 14): a grid of tiles under a "Welcome!" header bar. The
// programme tiles follow the home programme sets and, while the clinician lock is on, the lock
// set; one tile repeats the item used last (or opens the history while locked), and the EMG, ETS,
// settings and Games tiles lead to their branches. While a hand switch is in use the tiles that
// cannot run with it are greyed out and the FES tile offers the hand-switch programmes.
//
// The programme tiles are placed once, when the screen is built; the last-used, EMG, ETS and
// settings tiles are added when it first comes in. The state text carries the lock and the
// SD-card flags. Timers (blinking, the clock refresh, the held last-used tile) belong to the
// screen and end with it. UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "screens/programs/main_last_used.h"
#include "screens/programs/main_screen_layout.h"
#include "widgets/custom_tile.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

// The clinician password typed on the home screen's keyboard: a match asks the device to unlock,
// a miss flashes the box red, empties it and counts; once the tries are used up the master-key
// screen (asking for a new password) takes over. It runs after the home screen has gone.
void main_passwordEntered(DornaManager& model, const std::string& typed, const std::string& password);

class MainScreen : public DornaScreen {
public:
    static constexpr unsigned char SCREEN_CODE = 14;
    static constexpr int HOLD_SECONDS = 3;
    static constexpr uint16_t HAND_SWITCH_GREY = 0x8410;

    explicit MainScreen(DornaManager& model);
    ~MainScreen() override;

    void draw() override;
    // "%d %d": the lock flag, the SD-card flag.
    std::string serialize() const override;
    // Takes the lock and SD-card flags (a flag the text lacks stays) and recounts the group
    // tiles' numbers; the layout stays. True for any text.
    bool deserialize(const std::string& text) override;

    std::shared_ptr<CustomTile> tile(MainTile t) const { return tiles[size_t(t)]; }
    // Whether the tile is on the screen (placed at construction or added when it came in).
    bool shows(MainTile t) const;

    uint8_t gamesBlinkCount() const { return gamesBlink.count; }
    uint8_t lastUsedBlinkCount() const { return lastUsedBlink.count; }
    int holdCountdown = HOLD_SECONDS;
    int slotCount = 0;
    int topRowCount = 0;
    int bottomRowCount = 0;
    bool locked = false;
    std::shared_ptr<HeaderElement> header;

    // The handlers, public so that a test can run them without a touch.
    void lastUsedPressed();
    void lastUsedHeld();
    void lastUsedReleased();
    void groupPressed(MainTile t);
    void gamesPressed();

private:
    void buildTiles();
    void placeProgrammeTiles();
    void addHandlers();
    void comeIn();
    void refreshLastUsed();
    // The number text of a tile counting programmes of `mode`.
    std::string modeCount(int mode);
    void refreshCounts();
    // The Games tile's number: the games in the lock set while locked, else all four.
    std::string gamesCount();
    int gamesInLockSet();
    void startLastUsed();
    void applyHandSwitch(bool inUse);
    void showBlink(MainTile t, TileBlink::Change change, const image* normal, const image* alternate);

    std::array<std::shared_ptr<CustomTile>, MAIN_TILE_COUNT> tiles;
    TileBlink gamesBlink;
    TileBlink lastUsedBlink;
    const image* lastUsedNormalIcon = nullptr;
    std::shared_ptr<ecpp::Object> holdTimer;
    std::shared_ptr<ecpp::Object> gamesBlinkTimer;
    std::shared_ptr<ecpp::Object> lastUsedBlinkTimer;
    std::shared_ptr<ecpp::Object> clockTimer;
    std::shared_ptr<ecpp::Object> clockStart;
};
