// The settings, date, time, brightness, volume and language selection screens in the real
// window, shown one after another by the simulated device with the records of the shared screen
// script: their tiles, ramp, sliders and lists in their colours and places, and their values as
// the device reports them drawn where they belong. Last, a device language without translation
// files: the language list opens on it and the texts are English.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/fill.h"
#include "gfx/fonts.h"
#include "gfx/image.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "tests/e2e/expected_drawing.h"
#include "tests/e2e/harness/colours.h"
#include "tests/e2e/harness/device_run.h"
#include "tests/e2e/harness/screen_samples.h"

namespace {

using namespace e2e;


// White texts of one font, each at its left edge (centred = false) or centred on x.
std::function<void(image*)> texts(const trueFont* font, const std::vector<std::pair<int, std::string>>& at, int y,
                                  bool centred = false) {
    return [font, at, y, centred](image* target) {
        for (const auto& [x, text] : at) {
            int width = 0;
            if (centred) {
                gfx_sizeText(font, &width, nullptr, text.c_str());
            }
            gfx_drawTextA(target, 0xFFFF, 255, font, x - width / 2, y, text.c_str());
        }
    };
}

// A header title in the four-channel header font, where every bar with the back arrow has it.
bool showsTitle(const Screenshot& shot, const char* title) {
    return showsDrawing(shot, 120, 20, 600, 90, texts(font_segoe_12, {{124, title}}, 36));
}

// The language list's row `row` with `name`, marked or not, at the list's place.
std::function<void(image*)> languageRow(int row, const char* name, bool marked) {
    return [row, name, marked](image* target) {
        const int y = 240 + 180 * row;
        gfx_drawRoundedRect(target, 0x0861, rect{80, int16_t(y), 840, 120}, 32, GFX_CORNERS_ALL, 255);
        gfx_drawTextA(target, 0xFFFF, 255, font_segoe_17, 100, y + 28, name);
        gfx_blit_masked_alpha(marked ? image_icon_check_square_o : image_icon_square_o, 792 + (marked ? 8 : 0), y + 8,
                              target, 0xFFFF, 255);
    };
}

class SystemScreens : public testing::Test {
protected:
    // Has the device show `code` and waits until the window shows what `shows` accepts.
    void expectScreen(DeviceRun& run, int code, const std::function<bool(const Screenshot&)>& shows) {
        ASSERT_TRUE(run.device().send("show " + std::to_string(code) + "\n"));
        const auto shot = run.waitForScreen(shows, 20s);
        EXPECT_TRUE(shot.has_value()) << "screen " << code << "\n"
                                      << run.mirror().process().output() << run.device().output();
    }

    XDisplay display;
};

TEST_F(SystemScreens, EachScreenAsTheDeviceShowsIt) {
    DeviceRun run(display, "mirror_vyn_4_zmq", {}, true);

    // Settings: six tiles in their colours, the clock of 3 July 2024 00:05 on the date tile.
    expectScreen(run, 19, [](const Screenshot& shot) {
        return showsSamples(shot, {{30, 280, 0xCA0A}, {30, 536, 0xCA72}, {30, 792, 0xDB79}, {670, 280, 0x8A57},
                                   {670, 536, 0x247D}, {670, 792, 0x8CB3}, {5, 900, BACKGROUND}}) &&
               showsTitle(shot, "Settings");
    });

    // Date: + and − tiles, Next, and the values day - month - year.
    expectScreen(run, 30, [](const Screenshot& shot) {
        return showsSamples(shot, {{116, 320, 0x8A57}, {116, 640, 0x8A57}, {500, 320, 0x8A57}, {884, 640, 0x8A57},
                                   {890, 80, 0xCA72}}) &&
               showsDrawing(shot, 0, 420, 1280, 120,
                            texts(font_segoe_17, {{152, "03"}, {348, "-"}, {528, "Jul"}, {744, "-"}, {880, "2024"}},
                                  440)) &&
               showsDrawing(shot, 0, 750, 1280, 100,
                            texts(font_segoe_17, {{108, "Day"}, {480, "Month"}, {880, "Year"}}, 760));
    });

    // Time: hour and minute between their tiles, Done at the bottom right.
    expectScreen(run, 29, [](const Screenshot& shot) {
        return showsSamples(shot, {{116, 320, 0x8A57}, {500, 640, 0x8A57}, {890, 880, 0xCA72}}) &&
               showsDrawing(shot, 0, 420, 860, 120, texts(font_segoe_17, {{160, "00"}, {380, ":"}, {540, "05"}}, 440));
    });

    // Brightness: the ramp, the tiles, the device's brightness 30 as 80 % and dimming 4.
    expectScreen(run, 32, [](const Screenshot& shot) {
        return showsSamples(shot, {{136, 280, 0x0000}, {376, 280, 0x39E7}, {616, 280, 0x7BEF}, {1096, 280, 0xFFFF},
                                   {1183, 280, BACKGROUND}, {116, 460, 0x247D}, {980, 460, 0x247D},
                                   {116, 748, 0x247D}, {980, 748, 0x247D}}) &&
               showsDrawing(shot, 300, 440, 640, 80, texts(font_segoe_17, {{620, "80 %"}}, 448, true)) &&
               showsDrawing(shot, 300, 696, 640, 160,
                            [](image* target) {
                                texts(font_segoe_17, {{620, "5 min"}}, 704, true)(target);
                                texts(font_segoe_12, {{620, "Dimming delay"}}, 804, true)(target);
                            });
    });

    // Volume: the sliders with the knobs of level 0 and of the beep level 7, the tiles, the mute
    // entry.
    expectScreen(run, 4, [](const Screenshot& shot) {
        return showsSamples(shot, {{241, 300, 0x8410}, {1045, 250, 0x8410}, {242, 690, 0xC618}, {1046, 354, 0xC618},
                                   {1046, 600, 0x8410}, {372, 200, 0x247D}, {756, 600, 0x247D}}) &&
               showsDrawing(shot, 380, 800, 900, 100, texts(font_segoe_17, {{384, "Mute voice prompts"}}, 820)) &&
               showsDrawing(shot, 330, 410, 620, 60, texts(font_segoe_12, {{452, "0 %"}, {832, "70 %"}}, 420, true));
    });

    // Language selection: English marked in the first row, the list at its top.
    expectScreen(run, 10, [](const Screenshot& shot) {
        return showsSamples(shot, {{1130, 250, 0xC618}, {1180, 400, 0xC618}, {1180, 600, 0x0861}}) &&
               showsTitle(shot, "Language selection") &&
               showsDrawing(shot, 80, 240, 860, 660, [](image* target) {
                   languageRow(0, "English", true)(target);
                   languageRow(1, "Deutsch", false)(target);
                   languageRow(2, "Español", false)(target);
                   languageRow(3, "Français", false)(target);
               });
    });
}

TEST_F(SystemScreens, ALanguageWithoutTranslationFilesShowsEnglish) {
    DeviceRun run(display, "mirror_vyn_4_zmq", {}, true);
    // Polish: the data directory holds no Polish texts.
    ASSERT_TRUE(run.device().send("settings 6 VynPlus 3F2A\n"));
    expectScreen(run, 10, [](const Screenshot& shot) {
        // Scrolled to the last page, Polski marked, the thumb at the bottom of its track.
        return showsSamples(shot, {{1180, 400, 0x0861}, {1180, 750, 0xC618}}) &&
               showsTitle(shot, "Language selection") &&
               showsDrawing(shot, 80, 240, 860, 660, [](image* target) {
                   languageRow(0, "Norsk", false)(target);
                   languageRow(1, "Polski", true)(target);
                   languageRow(2, "Slovenščina", false)(target);
                   languageRow(3, "Suomi", false)(target);
               });
    });
    // The settings screen's texts in English too.
    expectScreen(run, 19, [](const Screenshot& shot) { return showsTitle(shot, "Settings"); });
}

}  // namespace
