/*
 * Adds three red, centred text lines at fixed heights, one element per entry of the lines table,
 * with nothing else on the screen.
 */
#include "screens/system/stimf_screen.h"

#include "ecpp/text_element.h"
#include "gfx/fonts.h"
#include "model/screen_codes.h"
#include "widgets/plain_colours.h"

namespace {

constexpr int LINE_SKIP_PERCENT = 90;

struct NoticeLine {
    const char* text;
    int16_t y;
};

constexpr NoticeLine lines[] = {
    {"STIMF   DETECTED", 160},
    {"CONTACT YOUR", 320},
    {"DISTRIBUTOR", 480},
};

}  // namespace

StimFScreen::StimFScreen(DornaManager& manager) : DornaScreen(manager, SCREEN_STIMF.code) {
    for (const NoticeLine& line : lines) {
        auto text = ecpp::makeShared<ecpp::TextElement>(line.text, font_segoe_33b, RED, ecpp::TextAlignCenter, 1280,
                                                        LINE_SKIP_PERCENT);
        // Each line spans the full 1280-pixel width, with bound and base set to the same
        // rectangle.
        text->bound = text->base = rect{0, line.y, 1280, 400};
        addUiElement(text);
    }
}
