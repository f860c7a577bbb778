/*
 * Shows the electrode placement pages of one body area. Each page's pictures and texts come from
 * the static page table and are loaded into members by refresh. drawPage paints them from those
 * members inside an inline element at the page origin. The chevron tiles call turnPage, which
 * enforces the gap between touches and then calls showPage. showPage clamps the page, drops the
 * old pictures and reloads. Other areas get two chevrons and a page indicator; the probe area gets
 * neither, and drawPage hands it to drawProbePage instead. The state text carries the page and the
 * SD-card flag.
 */
#include "screens/programs/electrode_screen.h"

#include <algorithm>
#include <cstdio>

#include "ecpp/inline_ui_element.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/clock.h"
#include "gfx/fonts.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "screens/programs/body_areas.h"
#include "widgets/header_factory.h"
#include "widgets/plain_colours.h"
#include "widgets/tile_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t TITLE_COLOUR = 0xFFE0;
// Both chevrons of an area with a single page: grey, and they take no touches.
constexpr TileColours SINGLE_PAGE_COLOURS = {0x8410, 0x8410, 0x8410, 0x8410};
// Chevron rects are in grid units, unlike the pixel offsets used elsewhere here.
constexpr rect PREVIOUS_CHEVRON{0, 6, 8, 8};  // grid units
constexpr rect NEXT_CHEVRON{0, 22, 8, 8};
constexpr int INDICATOR_X = 68;
constexpr int INDICATOR_Y = 520;

// Offsets are from the page element's origin, so the texts move with it.
struct TextArea {
    const char* key;
    int x, y, w, h;  // from the page element's origin
};

// The probe page's right-aligned explanations.
constexpr TextArea probeTexts[] = {
    {"VaginalProbe", 120, 532, 240, 80},
    {"MetalPlatesDesc", 320, 20, 640, 160},
    {"YourBodyOutline", 680, 240, 280, 160},
    {"NeckOfTheProbe", 440, 600, 480, 80},
};

}  // namespace

// nextTurnTime starts at the construction tick, so the first chevron touch can already turn a
// page. refresh runs before the page element is added, so its first draw has the pictures and
// texts.
ElectrodeScreen::ElectrodeScreen(DornaManager& manager, int bodyPart, unsigned char screenId)
    : DornaScreen(manager, screenId), lastPage(lastPageOf(bodyPart)), bodyPart(bodyPart), nextTurnTime(get_ticks_count()) {
    probeTextParams.align = TEXT_ALIGN_RIGHT;
    header = header_create(manager, i18n("FindElectrodePlacement"));
    header->onTouchReleased([this](int, int) { popScreenWithHistory(); });
    addUiElement(header);

    refresh(bodyPart);
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(ELECTRODE_PAGE_X, ELECTRODE_PAGE_Y,
                                                         [this](int x, int y, uint8_t) { drawPage(x, y); }));
    // The probe area returns here: both chevron pointers stay empty and no page indicator is
    // added.
    if (bodyPart == BODY_AREA_PROBE) {
        return;
    }

    // Both tiles get the turn handler. In a single-page area the tiles are greyed and ignore
    // touches, so the handler never runs.
    auto chevron = [this](const rect& r, const image* icon, bool forward) {
        auto tile = ecpp::makeShared<Tile>(r, config_main_screen_font_small, 4, config_colors_TYPE03, "",
                                           Tile::IN_TILE_CENTRE, icon, true, font_segoe, TEXT_ALIGN_CENTER);
        tile->onPressed([this, forward] { turnPage(forward, get_ticks_count()); });
        if (lastPage == 0) {
            tile->flags |= ecpp::ItemFlags::ignoreTouch;
            tile->setTileColorScheme(SINGLE_PAGE_COLOURS);
        }
        addUiElement(tile);
        return tile;
    };
    previousChevron = chevron(PREVIOUS_CHEVRON, image_icon_chevron_up, false);
    nextChevron = chevron(NEXT_CHEVRON, image_icon_chevron_down, true);
    // The indicator is 1-based: page 0 of an area whose lastPage is 3 reads "1/4".
    addUiElement(ecpp::makeShared<ecpp::InlineUIElement>(INDICATOR_X, INDICATOR_Y, [this](int x, int y, uint8_t) {
        gfx_drawTextFA(__framebuffer[1], WHITE, 255, config_main_screen_font_big, x, y, "%i/%i", page + 1,
                       lastPage + 1);
    }));
}

// Uses the given area with the member page. A pair outside the table yields the "Empty" strings
// from every lookup.
void ElectrodeScreen::refresh(int area) {
    placementImage = picture_load(imagePlacement(area, page));
    sizeImage = picture_load(imageSize(area, page));
    bodyArea = getBodyArea(area, page);
    pulse = getPulse(area, page);
}

// Clamping keeps the page inside the area: 9 on area 2 (lastPage 4) becomes 4. If the page is
// unchanged, nothing is reloaded.
void ElectrodeScreen::showPage(int newPage) {
    newPage = std::clamp(newPage, 0, lastPage);
    if (newPage == page) {
        return;
    }
    page = newPage;
    // The old page's pictures go before the new ones are read.
    placementImage.reset();
    sizeImage.reset();
    refresh(bodyPart);
}

// Each touch pushes the deadline to now + 200 ms, whether it turns a page or not. With touches at
// 1000 and 1150, the second is ignored and the next deadline is 1350. Turning wraps: forward from
// the last page gives 0, back from 0 gives lastPage.
void ElectrodeScreen::turnPage(bool forward, uint32_t now) {
    if (nextTurnTime != 0 && ticks_reached(now, nextTurnTime)) {
        if (forward) {
            showPage(page == lastPage ? 0 : page + 1);
        } else {
            showPage(page == 0 ? lastPage : page - 1);
        }
    }
    nextTurnTime = now + ELECTRODE_TURN_GAP_MS;
}


void ElectrodeScreen::draw() {
    refreshHeader(*header);
    DornaScreen::draw();
}

// The page, a space, then the SD-card flag. deserialize reads this back.
std::string ElectrodeScreen::serialize() const {
    return format::FormatBuffer<1024>::string(page, ' ', manager.sdCardPresent);
}

// Only the page is required. A second number also sets the SD-card flag. The page goes through
// showPage, so "7" on area 0 shows page 0.
bool ElectrodeScreen::deserialize(const std::string& text) {
    int received[2] = {};
    const int count = std::sscanf(text.c_str(), "%i %i", &received[0], &received[1]);
    if (count < 1) {
        return false;
    }
    if (count == 2) {
        manager.sdCardPresent = received[1] != 0;
    }
    showPage(received[0]);
    return true;
}

// (x, y) is the page origin; the area title sits 76 pixels above it.
void ElectrodeScreen::drawPage(int x, int y) const {
    if (bodyPart == BODY_AREA_PROBE) {
        drawProbePage(x, y);
        return;
    }
    image* target = __framebuffer[1];
    if (placementImage) {
        gfx_blit(placementImage.get(), x, y, target);
    }
    // This guard keeps an area outside 0..7 from indexing past BODY_AREA_KEYS.
    const char* areaKey = bodyPart >= 0 && bodyPart < BODY_AREA_COUNT ? BODY_AREA_KEYS[bodyPart] : "Empty";
    gfx_drawTextFA(target, TITLE_COLOUR, 255, config_main_screen_font_small, x, y - 76, "%s: %s", i18n("BodyPart"),
                   i18n(areaKey));
    gfx_drawTextFA(target, BLACK, 255, config_main_screen_font_small, x + 12, y + 8, "%s", i18n(bodyArea));
    if (sizeImage) {
        gfx_blit(sizeImage.get(), x + 200, y + 692, target);
    }
    gfx_drawTextA(target, BLACK, 255, font_segoe_10, x + 20, y + 636, i18n("SuggestedSettings"));
    gfx_drawTextA(target, BLACK, 255, font_segoe_10, x + 20, y + 700, i18n("ElectrodeSize"));
    gfx_drawTextFA(target, BLACK, 255, font_segoe_10, x + 480, y + 700, "%s: %s", i18n("PulseWidth"), pulse.c_str());
}

// The picture is drawn ELECTRODE_PAGE_X left of the page origin, which puts it at frame x 0. Each
// text gets its own copy of the right-aligned parameters, so the stored copy is never handed to
// the call.
void ElectrodeScreen::drawProbePage(int x, int y) const {
    image* target = __framebuffer[1];
    if (placementImage) {
        gfx_blit(placementImage.get(), x - ELECTRODE_PAGE_X, y, target);
    }
    gfx_drawTextA(target, BLACK, 255, font_segoe_10, x + 20, y + 20, i18n("Uterus"));
    gfx_drawTextA(target, BLACK, 255, font_segoe_10, x - 120, y + 652, i18n("Rectum"));
    for (const TextArea& text : probeTexts) {
        textArea_params params = probeTextParams;
        gfx_drawTextAreaA(target, BLACK, 255, font_segoe_10,
                          rect{int16_t(x + text.x), int16_t(y + text.y), uint16_t(text.w), uint16_t(text.h)}, &params,
                          i18n(text.key));
    }
}
