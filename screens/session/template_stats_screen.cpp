/*
 * Builds the template statistics screen: a header that leads home, a Repeat tile and three rows
 * for trials, score and overall time. Each row is two inline elements whose draw lambdas ask for
 * their texts at every frame, so labels follow the language. draw() first copies
 * manager.screenParams[0..2] into trials, score and time10, so the lambdas show those values
 * rather than the constructor's. repeat() maps the last used code to one of four fixed templates.
 */
#include "screens/session/template_stats_screen.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "ecpp/inline_ui_element.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fonts.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "i18n/utf8_cut.h"
#include "protocol/device_state.h"
#include "screens/session/session_screen.h"
#include "widgets/header_factory.h"
#include "widgets/tile.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr int VALUE_X = 960;
constexpr int TITLE_BYTES = 49;  // what the title's 50-byte buffer holds
constexpr int TEMPLATE_ITEMS = 8;  // the fixed templates follow the EMG mode's offset from here
constexpr int FIXED_TEMPLATES = 4;

}  // namespace

TemplateStatsScreen::TemplateStatsScreen(DornaManager& manager, int trials, int score, int time10)
    : DornaScreen(manager, SCREEN_CODE), trials(trials), score(score), time10(time10) {
    // No back arrow: the whole bar leads home.
    header = header_create(manager, utf8_cut(std::string("  ") + i18n("TemplateStatistics"), TITLE_BYTES), nullptr,
                           config_header_default_font, HEADER_TITLE_OFFSET, kqdev.deviceLocked != 0);
    header->onTouchReleased([this](int, int) { home(); });
    addUiElement(header);

    auto again = ecpp::makeShared<Tile>(rect{28, 25, 11, 5}, config_main_screen_font_small, 4, config_colors_TYPE06,
                                        i18n("Repeat"), Tile::IN_TILE_CENTRE, nullptr, true, font_segoe,
                                        TEXT_ALIGN_CENTER);
    again->onPressed([this] { repeat(); });
    addUiElement(again);

    // The lambdas capture only this, and this-> picks the member that draw() updates, not the
    // constructor parameter of the same name.
    addRow(60, image_icon_template_stats_trials, [] { return std::string(i18n("Trials")); },
           [this] { return std::to_string(this->trials); });
    // "Score" reads the same in every language.
    addRow(120, image_icon_template_stats_score, [] { return std::string("Score"); },
           [this] { return scoreText(this->score); });
    addRow(180, image_icon_template_stats_time, [] { return std::string(i18n("OveralTime")); },
           [this] { return timeText(this->time10); });

    // However the screen is left, no template run goes on.
    onScreenOut([this] { this->manager.templateState = 0; });
}

TemplateStatsScreen::~TemplateStatsScreen() = default;

void TemplateStatsScreen::addRow(int deviceY, const image* icon, std::function<std::string()> label,
                                 std::function<std::string()> value) {
    // Row places are given in device units and scaled by 4. deviceY 60 puts the label element at y
    // 240, its box from 200 to 320 and its icon at 220.
    const int y = 4 * deviceY;
    auto labelElement = ecpp::makeShared<ecpp::InlineUIElement>(
        80, y, [deviceY, icon, label = std::move(label)](int x, int top, uint8_t alpha) {
            image* target = __framebuffer[1];
            // The box and the icon stand where the row is; only the label follows the element.
            gfx_drawRoundedRect(target, 0x0000, rect{40, int16_t(4 * deviceY - 40), 1160, 120}, 8, GFX_CORNERS_ALL,
                                255);
            gfx_blit_alpha(icon, 40, 4 * deviceY - 20, target, alpha);
            gfx_drawTextA(target, 0xFFFF, alpha, config_main_screen_font_small, x + 80, top, label().c_str());
        });
    labelElement->z = 1;
    addUiElement(labelElement);

    auto valueElement =
        ecpp::makeShared<ecpp::InlineUIElement>(VALUE_X, y, [value = std::move(value)](int x, int top, uint8_t alpha) {
            const std::string text = value();
            int width = 0;
            gfx_sizeText(config_main_screen_font_small, &width, nullptr, text.c_str());
            // The value is centred on VALUE_X, so a text 100 wide starts at 910.
            gfx_drawTextA(__framebuffer[1], 0xFFFF, alpha, config_main_screen_font_small, x - width / 2, top,
                          text.c_str());
        });
    valueElement->z = 2;
    addUiElement(valueElement);
}

void TemplateStatsScreen::draw() {
    trials = manager.screenParams[0];
    score = manager.screenParams[1];
    time10 = manager.screenParams[2];
    refreshHeader(*header);
    ecpp::Screen::draw();
}

std::string TemplateStatsScreen::scoreText(int score) {
    char text[32];
    // Only the upper end is capped: 120 shows as "99 %".
    std::snprintf(text, sizeof text, "%i %%", std::min(score, SCORE_CAP));
    return text;
}

std::string TemplateStatsScreen::timeText(int time10) {
    char text[32];
    // time10 counts tens of seconds. For 14, 14 / 6 = 2 minutes and 140 % 60 = 20 seconds, giving
    // "2:20 min".
    std::snprintf(text, sizeof text, "%i:%02i min", time10 / 6, (time10 * 10) % 60);
    return text;
}

void TemplateStatsScreen::repeat() {
    // The fixed templates' codes run from the mode-4 offset plus 8. With an offset of 20, codes 28
    // to 31 repeat templates 0 to 3, and 27 or 32 do nothing. setTemplate runs before the session
    // screen for the same template is built.
    const int coded = manager.codedLastUsed();
    const int firstTemplate = manager.getModeOffset(4) + TEMPLATE_ITEMS;
    for (int k = 0; k < FIXED_TEMPLATES; ++k) {
        if (coded == firstTemplate + k) {
            manager.setTemplate(k);
            manager.switchScreen(SessionScreen::createTemplate(manager, k));
            return;
        }
    }
    // The custom shape and anything but a fixed template: nothing to repeat.
}

void TemplateStatsScreen::home() {
    manager.popScreen();
    manager.switchScreen(SCREEN_MAIN.name);
}
