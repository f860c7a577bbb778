#pragma once
// The biofeedback games: four tiles (Bunny, Plane, Rose work/rest, Rose relaxation), each shown
// when the clinician lock allows its game, and a panel over them saying that the games do not
// run in this program. A press still asks the model to start the game's script, which does
// nothing here. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "model/dorna_manager.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

// The notice panel over the tiles, frame pixels.
constexpr int EMG_GAMES_NOTICE_X = 40;
constexpr int EMG_GAMES_NOTICE_Y = 380;

class EMGGames : public DornaScreen {
public:
    explicit EMGGames(DornaManager& manager);
    ~EMGGames() override;

    void draw() override;
    // The game last started from this screen, "0" for none.
    std::string serialize() const override;
    bool deserialize(const std::string& text) override;

    // Game `number` (1-4) pressed.
    void gamePressed(int number);
    void goBack();

    std::shared_ptr<HeaderElement> header;
    uint8_t game = 0;
};
