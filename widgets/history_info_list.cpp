/*
 * Pages through a day's statistics, one entry of history_entryTable per row. draw picks the record
 * when the store reports a new day. countPages then hides each group whose time in the record is
 * zero and derives the page count, and drawHist maps each row's page index to an entry, skipping
 * hidden groups. A summary record takes its time totals from the store. The page is read from
 * manager.screenParams[0] on every frame, and parser steps it on taps of the up and down buttons.
 */
#include "widgets/history_info_list.h"

#include <algorithm>
#include <cstring>

#include "ecpp/rounded_rect.h"
#include "gfx/blit.h"
#include "gfx/builtin_images.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/format_buffer.h"
#include "i18n/i18n.h"
#include "i18n/utf8_cut.h"
#include "widgets/ui_config.h"

namespace {

// Labels and the title are cut to what the device's label buffer holds.
constexpr size_t LABEL_BYTES = 29;

constexpr uint16_t ROW_TEXT = 0xFFFF;
constexpr uint16_t TITLE_COLOUR = 0xFFE0;
constexpr uint16_t SCROLL_LIGHT = 0xC618;
constexpr uint16_t SCROLL_DARK = 0x0861;

bool isTime(HistoryField field) {
    return field == HistoryField::stimTime || field == HistoryField::emgTime || field == HistoryField::etsTime ||
           field == HistoryField::etsStimTime;
}

// Only reached for the four time fields, so the default case stands for etsStimTime.
uint32_t totalOf(const HistoryTotals& totals, HistoryField field) {
    switch (field) {
    case HistoryField::stimTime: return totals.stimTime;
    case HistoryField::emgTime: return totals.emgTime;
    case HistoryField::etsTime: return totals.etsTime;
    default: return totals.etsStimTime;
    }
}

}  // namespace

// Starts on the summary record with every entry counted. The page count rounds up; for example, 29
// entries at 6 rows a page give 5 pages.
HistoryInfoList::HistoryInfoList(DornaManager& manager, rect r, HistoryStore& store)
    : ecpp::UIElement(r),
      manager(manager),
      store(store),
      record(&store.summaryEntry),
      table(history_entryTable()) {
    entryCount = table.count;
    stimCount = table.stimCount;
    emgCount = table.emgCount;
    etsCount = table.etsCount;
    shownCount = entryCount;
    pages = (entryCount + rowsPerPage - 1) / rowsPerPage;
}

// STIM is tested first; a key of no group, such as Empty, gets the last colour.
uint16_t HistoryInfoList::getStatColor(const char* key) {
    if (std::strstr(key, "STIM") != nullptr) {
        return 0x82CB;
    }
    if (std::strstr(key, "EMG") != nullptr) {
        return 0x5C0B;
    }
    if (std::strstr(key, "ETS") != nullptr) {
        return 0x5AD0;
    }
    return 0xF8B2;
}

// Also sets the shown date from the record. For the summary record the time fields come from
// store.summaryTotals. Minutes drop the remainder, so 3599 seconds shows 59. An out-of-range kind
// or no record gives 0 and leaves the date alone.
uint32_t HistoryInfoList::getEntryValue(int kind) {
    if (record == nullptr || kind < 0 || kind >= entryCount) {
        return 0;
    }
    shownDay = record->day;
    shownMonth = record->month;
    shownYear = record->year + 2000;
    const HistoryEntry& entry = table.entries[kind];
    uint32_t value = history_fieldValue(*record, entry.field, entry.channel);
    if (isTime(entry.field) && record == &store.summaryEntry) {
        value = totalOf(store.summaryTotals, entry.field);
    }
    return entry.show == HistoryShow::minutes ? value / 60 : value;
}

std::string HistoryInfoList::getEntryUnit(int kind) const {
    if (kind < 0 || kind >= entryCount) {
        return "Empty";
    }
    const HistoryEntry& entry = table.entries[kind];
    return entry.unitKey ? i18n(entry.unit) : entry.unit;
}

const char* HistoryInfoList::getEntryText(int kind) const {
    return kind >= 0 && kind < entryCount ? table.entries[kind].key : "Empty";
}

// Channel entries read "CH. n " followed by the text, and the whole label is cut to LABEL_BYTES.
std::string HistoryInfoList::labelText(int kind) const {
    if (kind < 0 || kind >= entryCount) {
        return std::string();
    }
    const HistoryEntry& entry = table.entries[kind];
    const char* text = i18n(entry.key);
    const std::string label = entry.channel == 0
                                  ? std::string(text)
                                  : format::FormatBuffer<1024>::raw("CH. %d %s", entry.channel, text);
    return utf8_cut(label, LABEL_BYTES);
}

// The 2.0-second cap shows as ">2.0" directly before the unit. Tenths split the value, so 123
// gives "12.3" and 7 gives "0.7", followed by a space and the unit.
std::string HistoryInfoList::valueText(int kind) {
    const uint32_t value = getEntryValue(kind);
    const std::string unit = getEntryUnit(kind);
    const HistoryShow show = kind >= 0 && kind < entryCount ? table.entries[kind].show : HistoryShow::asStored;
    if (show == HistoryShow::tenthsSeconds && value == 20) {
        return ">2.0" + unit;
    }
    if (show == HistoryShow::tenths || show == HistoryShow::tenthsSeconds) {
        return format::FormatBuffer<1024>::raw("%u.%u %s", value / 10, value % 10, unit.c_str());
    }
    return format::FormatBuffer<1024>::raw("%u %s", value, unit.c_str());
}

// A negative dayToShow means the summary. Otherwise the title is the record's date after the
// translated word: day 5, month 3, year 24 gives 05.03.2024.
std::string HistoryInfoList::titleText() const {
    if (store.dayToShow < 0) {
        return utf8_cut(i18n("Summary"), LABEL_BYTES);
    }
    if (record == nullptr) {
        return std::string();
    }
    // The date of the record itself: a day without rows has its date too.
    return utf8_cut(format::FormatBuffer<1024>::raw("%s: %02d.%02d.%d", i18n("date"), record->day, record->month,
                                                    record->year + 2000),
                    LABEL_BYTES);
}

// -1 selects the summary. The group flags are cleared because countPages only ever sets them, and
// clearing dayChanged makes the switch happen once per day change.
void HistoryInfoList::selectRecord() {
    const int day = store.dayToShow;
    record = day == -1 ? &store.summaryEntry : store.shownDay(day);
    stimShown = emgShown = etsShown = false;
    store.dayChanged = false;
}

// A group stays shown once any frame has seen a nonzero time for it, until the record changes. At
// least one page is kept, so pages - 1 is never negative.
void HistoryInfoList::countPages() {
    shownCount = entryCount;
    if (record != nullptr) {
        stimShown = stimShown || record->stimTime != 0;
        emgShown = emgShown || record->emgTime != 0;
        etsShown = etsShown || record->etsTime != 0;
    }
    shownCount -= stimShown ? 0 : stimCount;
    shownCount -= emgShown ? 0 : emgCount;
    shownCount -= etsShown ? 0 : etsCount;
    pages = std::max(1, (shownCount + rowsPerPage - 1) / rowsPerPage);
    // The track is divided evenly: 100 over 4 pages gives 25.
    thumbLength = trackLength / pages;
    // The page is a device byte: a page past the last shows the last.
    page = std::min<int>(manager.screenParams[0], pages - 1);
}

// countPages runs even before ready, which keeps the page count current; nothing is painted until
// ready.
void HistoryInfoList::draw() {
    image* target = __framebuffer[1];
    // The day indicator, drawn before the list, has set the day of this frame: the record
    // follows it in the same frame.
    if (ready && store.dayChanged) {
        selectRecord();
    }
    countPages();
    if (!ready || target == nullptr) {
        return;
    }
    const rect at = absBound();
    if (record != nullptr) {
        shownDay = record->day;
        shownMonth = record->month;
        shownYear = record->year + 2000;
        gfx_drawTextA(target, TITLE_COLOUR, ecpp::drawingAlpha(*this), config_main_screen_font_big, at.x + 40,
                      at.y - 40, titleText().c_str());
        // Each row offers its index to every shown group. drawHist adjusts the index per group and
        // draws only an entry of that group, so at most one of the three paints a row.
        for (int row = 0; row < rowsPerPage; ++row) {
            const int index = row + rowsPerPage * page;
            if (stimShown) {
                drawHist(target, "STIM", row, index);
            }
            if (emgShown) {
                drawHist(target, "EMG", row, index);
            }
            if (etsShown) {
                drawHist(target, "ETS", row, index);
            }
        }
    }
    drawScrollBar(target, at.x, at.y);
}

// EMG skips the STIM rows when STIM is hidden, and ETS skips both groups when hidden. With only
// EMG hidden in the 29-entry table, row index 5 becomes kind 20, the ETS time.
void HistoryInfoList::drawHist(image* target, const char* group, int row, int index) {
    int kind = index;
    if (std::strcmp(group, "EMG") == 0) {
        kind += stimShown ? 0 : stimCount;
    } else if (std::strcmp(group, "ETS") == 0) {
        kind += (stimShown ? 0 : stimCount) + (emgShown ? 0 : emgCount);
    }
    if (kind < 0 || kind >= entryCount || row < 0 || row >= rowsPerPage) {
        return;
    }
    const char* key = getEntryText(kind);
    if (std::strstr(key, group) == nullptr) {
        return;
    }
    const rect box = rowRects[row];
    const int x0 = absBound().x;
    const uint8_t a = ecpp::drawingAlpha(*this);
    gfx_drawRoundedRect(target, getStatColor(key), box, 20, GFX_CORNERS_ALL, 255);
    gfx_drawTextA(target, ROW_TEXT, a, config_main_screen_font_small, x0 + box.x, box.y + 20, labelText(kind).c_str());
    gfx_drawTextA(target, ROW_TEXT, a, config_main_screen_font_small, x0 + box.x + 780, box.y + 20,
                  valueText(kind).c_str());
}

// Layout fields are in 4-pixel units, so each is multiplied by 4. The thumb moves thumbLength per
// page and is inset on all sides, and its height never goes below 0.
void HistoryInfoList::drawScrollBar(image* target, int x0, int y0) {
    const int radius = 4 * cornerRadius;
    gfx_drawRoundedRect(target, SCROLL_LIGHT, upRect, radius, GFX_CORNERS_ALL, alpha);
    gfx_drawRoundedRect(target, SCROLL_LIGHT, downRect, radius, GFX_CORNERS_ALL, alpha);
    const int trackLeft = x0 + 4 * trackX;
    gfx_blit_masked_alpha(image_icon_caret_up, trackLeft, y0 + 4 * (trackY - scrollTop), target, SCROLL_DARK, alpha);
    gfx_blit_masked_alpha(image_icon_caret_down, trackLeft, y0 + 4 * (trackY + trackLength), target, SCROLL_DARK,
                          alpha);
    const rect track{int16_t(trackLeft), int16_t(y0 + 4 * trackY), uint16_t(4 * trackWidth), uint16_t(4 * trackLength)};
    gfx_drawRoundedRectWithOutline(target, SCROLL_DARK, SCROLL_LIGHT, 4 * outlineWidth, track, radius,
                                   GFX_CORNERS_ALL, alpha);
    const rect thumb{int16_t(x0 + 4 * (trackX + thumbInset)),
                     int16_t(y0 + 4 * (trackY + thumbInset + thumbLength * page)),
                     uint16_t(4 * (trackWidth - 2 * thumbInset)),
                     uint16_t(4 * std::max(0, thumbLength - 2 * thumbInset))};
    gfx_drawRoundedRect(target, SCROLL_LIGHT, thumb, radius, GFX_CORNERS_ALL, alpha);
}

// One page per tap, kept within 0 and pages - 1; the up button is tested first.
void HistoryInfoList::parser(int x, int y) {
    if (ecpp::isRectangleSelected(x, y, upRect) && page > 0) {
        --page;
    } else if (ecpp::isRectangleSelected(x, y, downRect) && page < pages - 1) {
        ++page;
    }
}
