#pragma once
// The result of an EMG template run: the number of trials, the score and the overall time, one
// row each with its icon, label and value. Repeat starts the same fixed template again; the
// header bar leads home.
//
// Whoever builds the screen, it shows the first three parameters of the device's latest
// change-screen record, read afresh every frame; the values given to the constructor are never
// shown. Leaving the screen always ends the template run. UI thread only.

#include <functional>
#include <memory>
#include <string>

#include "gfx/image.h"
#include "model/dorna_manager.h"
#include "model/screen_codes.h"
#include "widgets/dorna_screen.h"
#include "widgets/header_element.h"

class TemplateStatsScreen : public DornaScreen {
public:
    static constexpr unsigned char SCREEN_CODE = SCREEN_CODE_TEMPLATE_STATISTICS;
    // Scores above this are shown as this.
    static constexpr int SCORE_CAP = 99;

    TemplateStatsScreen(DornaManager& manager, int trials, int score, int time10);
    ~TemplateStatsScreen() override;

    void draw() override;

    // The values' texts: "57 %" (capped), "1:30 min" for a time of 9 tens of seconds.
    static std::string scoreText(int score);
    static std::string timeText(int time10);

    int trials;
    int score;
    int time10;
    std::shared_ptr<HeaderElement> header;

private:
    void repeat();
    void home();
    // Row of device y `deviceY`: its box, icon and label (z 1), and its value centred on x 960
    // (z 2, above the boxes).
    void addRow(int deviceY, const image* icon, std::function<std::string()> label,
                std::function<std::string()> value);
};
