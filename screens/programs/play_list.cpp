/*
 * A scrolling list of one mode's stimulation programmes, or, on a one-channel build with mode 0, a
 * grid of programme tiles. switchMode fills entries with the programme numbers shown, all of them
 * or only lock-set members while locked, and sizes the scroll; the touch handlers map presses,
 * holds and releases to rows or tiles. A row tap or tile press sets the model's programme and
 * history and switches to a multi-phase session; a long hold on a renamable row opens the
 * keyboard, whose OK handler stores the name and rebuilds the list at the renamed programme.
 * followHandSwitch moves between the normal and the hand-switch list as the device's status bit
 * changes.
 */
#include "screens/programs/play_list.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "gfx/clock.h"
#include "i18n/i18n.h"
#include "model/model_programs.h"
#include "model/program_tags.h"
#include "protocol/device_state.h"
#include "screens/programs/play_list_colours.h"
#include "screens/programs/stim_programmes.h"
#include "screens/session/session_screen.h"
#include "screens/system/keyboard_screen.h"
#include "widgets/touch_consume.h"

namespace {

constexpr int ROW_X = 32;
constexpr int PLAY_LIST_ROW_PITCH = 248;
constexpr uint16_t ROW_W = 904;
constexpr uint16_t ROW_H = 224;
constexpr int SCROLL_X = 960;
constexpr uint16_t SCROLL_W = 280;
constexpr uint16_t SCROLL_H = 720;
constexpr int TILE_PITCH_X = 620;
constexpr uint16_t TILE_W = 592;
constexpr unsigned char RENAME_MAX_LENGTH = 15;
constexpr int NAME_VARIABLE_FIRST = 57;  // the GF variable of custom programme 0's name
constexpr int HISTORY_SESSION = 40;      // + the list's mode: the session returns to this list
constexpr int HISTORY_KEYBOARD = 6;      // + the list's mode: the keyboard returns to this list
constexpr uint8_t HAND_SWITCH_BIT = 0x02;

// Edges count as inside: a rect {0, 0, 10, 10} contains (10, 10).
bool inside(int x, int y, const rect& r) {
    return x >= r.x && y >= r.y && x <= r.x + r.w && y <= r.y + r.h;
}

// The tick, never 0: 0 marks a hold that is not being timed.
uint32_t holdTick(uint32_t now) { return now != 0 ? now : 1; }

}  // namespace

PlayList::PlayList(DornaManager& model, int mode, rect r)
    : ecpp::UIElement(r), model(&model), mode(mode), repeat(HOLD_REPEAT_LIST_LIMIT, get_ticks_count()) {
    const rect at = absBound();
    for (int i = 0; i < PLAY_LIST_ROWS; ++i) {
        // Rows stack 248 pixels apart, leaving 24-pixel gaps under the 224-high rows; row 2 starts
        // at y + 496.
        rowRects[size_t(i)] = rect{int16_t(at.x + ROW_X), int16_t(at.y + PLAY_LIST_ROW_PITCH * i), ROW_W, ROW_H};
    }
    for (int k = 0; k < PLAY_LIST_TILES; ++k) {
        // Tiles go two per row, even k on the left and odd k 620 pixels right; tile 3 is in column
        // 1 of row 1.
        tileRects[size_t(k)] = rect{int16_t(at.x + ROW_X + TILE_PITCH_X * (k % 2)),
                                    int16_t(at.y + PLAY_LIST_ROW_PITCH * (k / 2)), TILE_W, ROW_H};
    }
    scrollRect = rect{int16_t(at.x + SCROLL_X), at.y, SCROLL_W, SCROLL_H};
    // The bar's upper half scrolls back and its lower half forward, since held passes !up to
    // moveStep.
    upRect = rect{int16_t(at.x + SCROLL_X), at.y, SCROLL_W, SCROLL_H / 2};
    downRect = rect{int16_t(at.x + SCROLL_X), int16_t(at.y + SCROLL_H / 2), SCROLL_W, SCROLL_H / 2};

    onTouch([this](int x, int y, ti_eventType type) {
        // Held events drive scrolling and the rename timer; a release is also handled as a tap
        // here, besides reaching touchEnded below.
        if (type == TI_HELD) {
            held(x, y, get_ticks_count());
        } else if (type == TI_RELEASED) {
            tapped(x, y);
        }
    });
    onTouchPressed([this](int x, int y) {
        // Press coordinates come relative to the element and are moved into frame coordinates to
        // match the absolute tile rectangles.
        const rect origin = absBound();
        pressedAt(x + origin.x, y + origin.y);
    });
    onTouchReleased([this](int, int) { touchEnded(); });
    // Sliding off the element ends a hold just as lifting the finger does.
    onTouchOut([this](int, int) { touchEnded(); });
}

PlayList::~PlayList() = default;

bool PlayList::renamable() const {
    // Renaming needs a custom list or a mode whose type is not 0, and the lock off.
    return (custom || model->getModeType(mode) != 0) && !model->lockActive;
}

bool PlayList::tileView() const {
    // Tile view only for one channel, mode 0, and a list not marked custom.
    return mirror_channels == 1 && mode == 0 && !custom;
}

void PlayList::switchMode(int listed, bool keepStep, bool) {
    // Unless the step is kept, a scrolling list first steps back once; moveStep wraps, so from
    // step 0 this jumps to the last step.
    if (!keepStep && rowCount > PLAY_LIST_ROWS) {
        moveStep(false);
    }
    entries.clear();
    // The custom-name table is rebuilt on every switch; only an unlocked mode-1 list fills it.
    model->customProgrammes.clear();
    if (listed == 1) {
        custom = true;
    }
    // Entries are stored relative to the mode's offset, so entry 0 is the mode's first programme.
    modeOffset = model->getModeOffset(listed);
    const int count = model->getModeElements(listed);
    const bool locked = model->lockActive != 0;
    // The one-channel tiles show every programme of mode 0; the lock only hides tiles.
    const bool all = mirror_channels == 1 && listed == 0;
    const int customOffset = model->getModeOffset(1);
    for (int p = modeOffset; p < modeOffset + count; ++p) {
        // Unlocked, or in the one-channel mode-0 list, every programme is listed; otherwise only
        // those the lock set holds.
        if (!locked || all) {
            entries.push_back(p - modeOffset);
            if (mode == 1 && !locked) {
                // The name-table index counts from mode 1's offset, and getStimProgramName takes
                // it one-based.
                const int index = p - customOffset;
                model->customProgrammes.push_back({uint8_t(index), model->getStimProgramName(index + 1, 1, false),
                                                   model->getCustomProtocolCategory(index)});
            }
        } else if (model->getLockProgram(p) != 0) {
            entries.push_back(p - modeOffset);
        }
    }
    // While locked the row count is the lock set's count for the mode, not the size of entries.
    rowCount = locked ? model->getLockSetElements(listed) : count;
    // A list shorter than the visible rows gets ten times the field height; otherwise it divides
    // by rowCount - 2, e.g. a 600 field with 8 rows gives 6000 / 6 = 1000.
    thumbStep = rowCount < PLAY_LIST_ROWS ? scrollFieldHeight * 10 : scrollFieldHeight * 10 / (rowCount - 2);
    // Re-clamping keeps the old step valid for the new length.
    setCurrentStep(currentStep);
}

void PlayList::setCurrentStep(int step) {
    // Steps outside 0 to lastStep() are clamped, not rejected.
    currentStep = uint8_t(std::clamp(step, 0, lastStep()));
}

void PlayList::setHeldRowMark(int mark) {
    // The mark is row + 1, so 0 means no highlighted row.
    heldRowMark = uint8_t(std::clamp(mark, 0, PLAY_LIST_ROWS));
}

int PlayList::entryAt(int row) const {
    // The row is offset by the scroll step; a negative row or one past the entries gives -1.
    const size_t i = size_t(currentStep) + size_t(row);
    return row >= 0 && i < entries.size() ? entries[i] : -1;
}

std::string PlayList::getEntryText(int row) {
    const int entry = entryAt(row);
    // Names are looked up one-based, so entry 0 asks for programme 1.
    return entry < 0 ? std::string() : model->getStimProgramName(entry + 1, listedMode(), false);
}

int PlayList::getColor(int entry) const {
    static constexpr int customColours[10] = {0, 1, 1, 2, 2, 3, 4, 4, 5, 7};
    static constexpr int presetColours[10] = {3, 0, 2, 4, 1, 5, 0, 0, 0, 0};
    // Entries 0 to 9 pick a colour index from the custom or preset table; any other entry gets 0.
    if (entry < 0 || entry > 9) {
        return 0;
    }
    return custom ? customColours[entry] : presetColours[entry];
}

void PlayList::moveStep(bool forward) {
    // A list that fits needs no scrolling, so the step stays.
    if (rowCount <= PLAY_LIST_ROWS) {
        return;
    }
    const int last = lastStep();
    if (forward) {
        // Stepping wraps both ways: forward from lastStep returns to 0, back from 0 jumps to
        // lastStep, and back from beyond lastStep lands on lastStep.
        currentStep = uint8_t(currentStep >= last ? 0 : currentStep + 1);
    } else {
        currentStep = uint8_t(currentStep == 0 ? last : std::min(currentStep - 1, last));
    }
}

void PlayList::endHold() {
    // Clears every part of a press or hold, including the highlighted row and the repeat timer, so
    // the next touch starts fresh.
    pressed = false;
    holdStart = 0;
    holdActive = false;
    holdRestart = false;
    heldRowMark = 0;
    repeat.release();
}

void PlayList::held(int x, int y, uint32_t now) {
    if (tileView()) {
        return;
    }
    const bool up = inside(x, y, upRect);
    // On the scroll bar each step the repeat allows moves one row; the row search below still
    // runs.
    if ((up || inside(x, y, downRect)) && repeat.step(now)) {
        moveStep(!up);
    }

    int row = -1;
    for (int r = 0; r < PLAY_LIST_ROWS && row < 0; ++r) {
        if (inside(x, y, rowRects[size_t(r)])) {
            row = r;
        }
    }
    if (row < 0) {
        return;
    }
    // Moving to another row restarts the hold timer.
    if (row != heldRow) {
        heldRow = row;
        holdStart = 0;
    }
    heldRowMark = uint8_t(row + 1);
    // Timing starts only while renaming is allowed; otherwise holdStart stays 0 and the hold never
    // fires.
    if (renamable() && holdStart == 0) {
        holdStart = holdTick(now);
        holdActive = true;
        holdRestart = true;
    }
    if (holdStart == 0 || now - holdStart <= holdDuration) {
        return;
    }
    // The touch is consumed and the hold cleared before the entry is checked, so a hold on an
    // empty row ends here.
    widget_consumeTouch();
    endHold();
    const int entry = entryAt(row);
    if (!renamable() || entry < 0) {
        return;
    }
    // The custom programme whose name the row shows: the listed mode's first name slot plus
    // the entry (names 20-29 for the home custom programmes of the four- and two-channel sets).
    keyboard(model_customGfBase(config_program_mode(listedMode()).customGfFirst) + entry);
}

void PlayList::tapped(int x, int y) {
    if (tileView()) {
        return;
    }
    for (int r = 0; r < PLAY_LIST_ROWS; ++r) {
        // Only a row that holds an entry reacts; the first such row under the finger starts its
        // programme.
        const int entry = entryAt(r);
        if (!inside(x, y, rowRects[size_t(r)]) || entry < 0) {
            continue;
        }
        widget_consumeTouch();
        endHold();
        // The history code is the list's mode plus 40, e.g. mode 3 records 43.
        startProgramme(entry + 1, listedMode(), mode + HISTORY_SESSION);
        return;
    }
}

void PlayList::pressedAt(int x, int y) {
    // Every press sets pressed; only tile view acts on the press itself, rows wait for the
    // release.
    pressed = true;
    if (!tileView()) {
        return;
    }
    for (int k = 0; k < PLAY_LIST_TILES; ++k) {
        // A tile opens when the lock is off or the lock set holds programme k.
        if (inside(x, y, tileRects[size_t(k)]) && (model->getLockProgram(k) != 0 || !model->lockActive)) {
            // The tile's own programme, the one whose name it shows, whatever step the list
            // was left at.
            startProgramme(k + 1, 0, HISTORY_SESSION);
            return;
        }
    }
}

void PlayList::touchEnded() {
    widget_consumeTouch();
    endHold();
}

void PlayList::startProgramme(int programme, int listed, int historyCode) {
    // The hand-switch list tells the device to take the remote programme instead of the chosen
    // one; the model's mode and programme are set either way.
    if (mode == play_list_hand_switch_mode) {
        model->setStimRemoteProgram();
    } else {
        model->setStimProgram(programme, listed, true);
    }
    model->appendScreenCode(uint8_t(historyCode));
    model->currentMode = uint8_t(listed);
    model->currentProgramme = uint8_t(programme);
    model->sendGFVariables(0);
    model->switchScreen(SessionScreen::createMultiPhase(*model, programme, listed));
    std::printf("A: %d, B: %d\n", programme, listed);
}

void PlayList::keyboard(int item) {
    // currentProgramme here holds the name's GF variable, item plus 57, not a programme number.
    model->currentProgramme = uint8_t(item + NAME_VARIABLE_FIRST);
    model->keyboardTitle = model->getCustomProgramName(item, false, false, false);
    // The keyboard opens empty, in lower case and on letters.
    model->keyboardShown.clear();
    model->keyboardInput.clear();
    model->keyboardShift = false;
    model->keyboardNumbers = false;
    auto board = ecpp::makeShared<KeyboardScreen>(*model, model->keyboardTitle, model->keyboardShift,
                                                  model->keyboardNumbers, model->keyboardInput, model->keyboardShown,
                                                  false, false);
    // Names are limited to 15 characters.
    board->setMaxStringLength(RENAME_MAX_LENGTH);
    model->appendScreenCode(uint8_t(mode + HISTORY_KEYBOARD));
    model->pushScreen(board);

    // The keyboard owns this handler: it reaches the keyboard and the list only weakly.
    std::weak_ptr<KeyboardScreen> weakBoard = board;
    std::weak_ptr<PlayList> weakList = weak_from_this();
    DornaManager* owner = model;
    const int listMode = mode;
    // The handler holds the manager pointer and mode by value and the keyboard and list only
    // weakly, so it keeps neither alive.
    board->onOK([owner, weakBoard, weakList, item, listMode](std::string text) {
        // An empty name is refused: the keyboard shows a message and stays open.
        if (text.empty()) {
            if (auto shown = weakBoard.lock()) {
                shown->setKeyboardString(i18n("nameTooShort"));
            }
            return;
        }
        owner->setCustomProgramName(item, text);
        owner->sendGFVariables(item);
        auto list = weakList.lock();
        if (!list) {
            return;  // the list's screen is gone: nothing to return to
        }
        const int rows = list->rowCount;
        // Each custom programme carrying the new name moves the step to show it near the top:
        // positions 0 and 1 give step 0, later ones the step before, capped at rows - 3; e.g. with
        // 10 rows position 5 gives 4 and position 9 gives 7.
        for (size_t g = 0; g < owner->customProgrammes.size(); ++g) {
            if (owner->customProgrammes[g].name != text) {
                continue;
            }
            const int at = int(g);
            list->setCurrentStep(at < 2 ? 0 : at < rows - 2 ? at - 1 : rows - 3);
        }
        // The new list takes its first entry from the saved position when it comes in.
        owner->savedListStep = list->currentStep;
        owner->switchScreen(ecpp::makeShared<STIMProgrammes>(*owner, listMode, false));
    });
}

bool PlayList::followHandSwitch() {
    // The hand switch counts as in use while bit 0x02 of the device status is set.
    const bool handSwitch = (kqdev.statusBits & HAND_SWITCH_BIT) != 0;
    if (handSwitch && mode != play_list_hand_switch_mode) {
        // leaving makes the switch be asked for once, while each call still answers true while a
        // hand switch is in use outside the hand-switch list.
        if (!leaving) {
            leaving = true;
            model->switchScreen(ecpp::makeShared<STIMProgrammes>(*model, play_list_hand_switch_mode, false));
        }
        return true;
    }
    // Once the hand switch is gone the hand-switch list returns to the home screen, again only
    // once, and the answer is false.
    if (!handSwitch && mode == play_list_hand_switch_mode && !leaving) {
        leaving = true;
        model->switchScreen("main");
    }
    return false;
}
