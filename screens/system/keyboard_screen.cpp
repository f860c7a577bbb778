/*
 * Implements the keyboard screen. The constructor turns the key table and text box into absolute
 * rectangles once. A press goes through parser to switchEntry, which either edits the text and
 * flags or raises the OK event with the input. Each frame draws the keys, the text box in the
 * colour taken from the model, and the text or placeholder with a blinking cursor. The text, shown
 * text, shift and layer flags are references into the model, so edits outlive the screen.
 */
#include "screens/system/keyboard_screen.h"

#include <utility>

#include "ecpp/rounded_rect.h"
#include "gfx/clock.h"
#include "gfx/fill.h"
#include "gfx/rounded_rect.h"
#include "gfx/text.h"
#include "host/frame_handoff.h"
#include "i18n/i18n.h"
#include "i18n/utf8_case.h"
#include "i18n/utf8_cut.h"
#include "widgets/plain_colours.h"
#include "widgets/ui_config.h"

namespace {

constexpr uint16_t PLACEHOLDER_COLOUR = 0x8410;
constexpr uint16_t KEY_OUTLINE = 0xC618;
constexpr int KEY_OUTLINE_WIDTH = 4;
constexpr int KEY_RADIUS = 40;
constexpr int KEY_CORNERS = GFX_CORNER_BOTTOM_LEFT | GFX_CORNER_BOTTOM_RIGHT;
constexpr int LABEL_X = 20;
constexpr int KEYBOARD_LABEL_Y = 12;
constexpr int TEXT_X = 48;
constexpr int KEYBOARD_TEXT_Y = 40;
constexpr int CURSOR_TOP = 32;
constexpr int CURSOR_BOTTOM = 111;
constexpr int CURSOR_WIDTH = 8;
// The cursor is hidden during even 500 ms periods of the tick count and shown during odd ones, so
// it blinks once a second.
constexpr uint32_t CURSOR_HALF_PERIOD = 500;

}  // namespace

KeyboardScreen::KeyboardScreen(DornaManager& model, std::string& title, bool& shift, bool& numbers,
                               std::string& input, std::string& shown, bool password, bool spare)
    : DornaScreen(model, SCREEN_CODE),
      model(&model),
      title(title),
      shift(shift),
      numbers(numbers),
      input(input),
      shown(shown),
      password(password),
      spare(spare) {
    // Key rectangles and the text box are computed from the screen's bound only here, so a later
    // change of the bound would not move them.
    const rect origin = absBound();
    for (int k = 0; k < KEYBOARD_KEY_COUNT; ++k) {
        const KeyboardKey& key = keyboard_keys[size_t(k)];
        keyRects[size_t(k)] = rect{int16_t(origin.x + key.x), int16_t(origin.y + key.y), key.width,
                                   uint16_t(KEYBOARD_KEY_HEIGHT)};
    }
    textBox = rect{int16_t(origin.x + KEYBOARD_TEXT_BOX.x), int16_t(origin.y + KEYBOARD_TEXT_BOX.y),
                   KEYBOARD_TEXT_BOX.w, KEYBOARD_TEXT_BOX.h};
    onTouchPressed([this](int x, int y) { parser(x, y); });
}

void KeyboardScreen::setKeyboardString(std::string text) {
    model->keyboardTitle = std::move(text);
}

void KeyboardScreen::parser(int x, int y) {
    const rect origin = absBound();
    const int ax = x + origin.x;
    // Presses come relative to the screen and the rectangles are absolute, so the origin is added
    // first; on a screen at (0, 0), a press at (20, 170) falls in key 0's rectangle, x 0 to 140
    // and y 160 to 300.
    const int ay = y + origin.y;
    // The keys do not overlap, so one press acts on one key at most.
    for (int k = 0; k < KEYBOARD_KEY_COUNT; ++k) {
        if (ecpp::isRectangleSelected(ax, ay, keyRects[size_t(k)])) {
            switchEntry(k);
            return;
        }
    }
}

void KeyboardScreen::switchEntry(int key) {
    // Only the five action keys have cases; every other key, the space key included, types its
    // label through addToString.
    switch (key) {
    case KEYBOARD_KEY_DELETE:
        backspace();
        break;
    case KEYBOARD_KEY_LAYER:
        numbers = !numbers;
        break;
    case KEYBOARD_KEY_SHIFT:
        shift = !shift;
        break;
    case KEYBOARD_KEY_CLEAR:
        clear();
        break;
    case KEYBOARD_KEY_OK:
        ok();
        break;
    default:
        addToString(key);
        break;
    }
}

void KeyboardScreen::addToString(int key) {
    // Counted in bytes: the texts end up in fixed-width fields of the device. Every key types
    // one byte.
    if (input.size() >= maxLength) {
        return;
    }
    // The label is read before shift is reset below, so a shifted letter comes out in upper case.
    input += getKeyChar(key);
    if (password) {
        // In password mode, shown gets one asterisk per typed key instead of a copy of the input,
        // so the clear text is held only in input.
        shown += '*';
    } else {
        shown = input;
    }
    // Shift lasts for one key: after an upper-case letter from layer 1, the next key uses layer 0
    // again; on the digits layer it falls from 3 back to 2.
    shift = false;
}

void KeyboardScreen::backspace() {
    if (input.empty()) {
        return;
    }
    // Both strings lose their last UTF-8 character, so an asterisk-masked shown loses one asterisk
    // for each byte-sized key removed from input.
    utf8_dropLast(input);
    utf8_dropLast(shown);
}

void KeyboardScreen::clear() {
    input.clear();
    shown.clear();
}

void KeyboardScreen::ok() {
    // The screen does not close itself or clear the input here; the text goes out only through the
    // OK event.
    triggerOK(input);
}

std::string KeyboardScreen::getKeyChar(int key) const {
    // A key number outside the table gives an empty label instead of reading past it.
    if (key < 0 || key >= KEYBOARD_KEY_COUNT) {
        return std::string();
    }
    // For example, shift on and numbers off select column 1, the upper-case labels; numbers on
    // alone selects column 2.
    return keyboard_keys[size_t(key)].labels[size_t(keyboard_layer(shift, numbers))];
}

// Shift takes another colour while it is on, so its one-key state can be seen; letters, digits and
// space share the default colour.
uint16_t KeyboardScreen::getKeyColor(int key) const {
    switch (key) {
    case KEYBOARD_KEY_DELETE:
    case KEYBOARD_KEY_LAYER:
        return 0x8CB3;
    case KEYBOARD_KEY_SHIFT:
        return shift ? 0x4AAB : 0x8CB3;
    case KEYBOARD_KEY_CLEAR:
        return 0xCA72;
    case KEYBOARD_KEY_OK:
        return 0xDB79;
    default:
        return 0x8410;
    }
}

uint16_t KeyboardScreen::getKeyColorOut(int) const {
    return KEY_OUTLINE;
}

std::string KeyboardScreen::drawnText() const {
    if (password) {
        // The box always draws one asterisk per UTF-8 character of shown, so text that was in
        // shown before password mode was switched on is still masked.
        return std::string(utf8_characterCount(shown), '*');
    }
    return shown;
}

bool KeyboardScreen::flashing(uint32_t now) const {
    // flashUntil holds 0 only while no flash runs, which is why takeBoxColour moves a computed end
    // of 0 to 1.
    return flashUntil != 0 && !ticks_reached(now, flashUntil);
}

uint16_t KeyboardScreen::takeBoxColour(uint32_t now) {
    const uint16_t colour = model->keyboardBoxColour;
    // A red colour from the model restarts the flash from now, so a second red during a running
    // flash gives it a full 500 ms again.
    if (colour == KEYBOARD_FLASH_COLOUR) {
        flashUntil = now + KEYBOARD_FLASH_MS;
        // An end tick that wraps to exactly 0 would read as no flash, so it is moved to 1.
        if (flashUntil == 0) {
            flashUntil = 1;
        }
    } else if (flashUntil != 0 && !flashing(now)) {
        // An expired flash is cleared, so flashing stays false until the next red.
        flashUntil = 0;
    }
    // The model's colour is used for one frame only and then put back to grey, so a red that is
    // written once starts one flash instead of keeping the box red.
    model->keyboardBoxColour = KEYBOARD_BOX_COLOUR;
    // While a flash runs, the box stays red even if the model has set another colour since;
    // otherwise it takes the model's colour for this frame.
    return flashing(now) ? KEYBOARD_FLASH_COLOUR : colour;
}

void KeyboardScreen::draw() {
    triggerDrawEvent();
    model->showStats();
    // Drawing goes straight to the second framebuffer in a fixed order: keys, then the text box,
    // then the text over the box.
    image* target = __framebuffer[1];
    const uint8_t alpha = ecpp::drawingAlpha(*this);
    drawKeys(target, alpha);
    // The box is drawn fully opaque with a corner radius of 0, while the labels and text use the
    // screen's drawing alpha.
    gfx_drawRoundedRectWithOutline(target, takeBoxColour(get_ticks_count()), KEY_OUTLINE, KEY_OUTLINE_WIDTH, textBox,
                                   0, GFX_CORNERS_ALL, 255);
    drawText(target, alpha);
    DornaScreen::draw();
}

void KeyboardScreen::drawKeys(image* target, uint8_t alpha) {
    for (int k = 0; k < KEYBOARD_KEY_COUNT; ++k) {
        const rect& r = keyRects[size_t(k)];
        gfx_drawRoundedRectWithOutline(target, getKeyColor(k), getKeyColorOut(k), KEY_OUTLINE_WIDTH, r, KEY_RADIUS,
                                       KEY_CORNERS, 255);
        gfx_drawTextA(target, WHITE, alpha, config_main_screen_font_big, r.x + LABEL_X, r.y + KEYBOARD_LABEL_Y,
                      getKeyChar(k).c_str());
    }
}

void KeyboardScreen::drawText(image* target, uint8_t alpha) {
    const int textX = textBox.x + TEXT_X;
    const int textY = textBox.y + KEYBOARD_TEXT_Y;
    if (shown.empty()) {
        if (password) {
            // In password mode, the model's title is overwritten with the translated prompt,
            // picked by confirm mode, on each frame where the box is empty.
            title = i18n(confirmMode ? "confirmPassword" : "enterPassword");
        }
        // The model keeps the capitals, as the device does.
        title = utf8_toUpper(title);
        gfx_drawTextA(target, PLACEHOLDER_COLOUR, alpha, config_main_screen_font_big, textX, textY, title.c_str());
    }
    const std::string text = drawnText();
    // When shown is empty, this draws an empty string, so the placeholder stays visible.
    gfx_drawTextA(target, WHITE, alpha, config_main_screen_font_big, textX, textY, text.c_str());

    if ((get_ticks_count() / CURSOR_HALF_PERIOD) % 2 == 0) {
        return;
    }
    int width = 0;
    // The cursor sits just after the drawn text, measured in the same font: at textBox.x + 48 +
    // width.
    gfx_sizeText(config_main_screen_font_big, &width, nullptr, text.c_str());
    const rect screen = absBound();
    const int x = textX + width;
    // A cursor whose left edge would fall at or beyond the screen's right edge is not drawn.
    if (x >= screen.x + screen.w) {
        return;
    }
    gfx_fillColorA(target, x, screen.y + CURSOR_TOP, x + CURSOR_WIDTH - 1, screen.y + CURSOR_BOTTOM, WHITE, alpha);
}
