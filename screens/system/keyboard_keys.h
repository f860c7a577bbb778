#pragma once
// The on-screen keyboard's 32 keys: where each lies (relative to the screen's origin) and its
// label in each of the four layers (lower case, upper case, digits and symbols, and digits
// again: shift does nothing on the digits layer), and the text box above them. Constant.

#include <array>
#include <cstdint>

#include "gfx/image.h"

constexpr int KEYBOARD_KEY_COUNT = 32;
constexpr int KEYBOARD_LAYER_COUNT = 4;
constexpr int KEYBOARD_KEY_HEIGHT = 140;

// Keys that do something other than type their label.
constexpr int KEYBOARD_KEY_DELETE = 6;
constexpr int KEYBOARD_KEY_LAYER = 23;  // "123" / "ABC"
constexpr int KEYBOARD_KEY_SHIFT = 28;
constexpr int KEYBOARD_KEY_CLEAR = 29;
constexpr int KEYBOARD_KEY_SPACE = 30;
constexpr int KEYBOARD_KEY_OK = 31;

struct KeyboardKey {
    int16_t x;
    int16_t y;
    uint16_t width;
    std::array<const char*, KEYBOARD_LAYER_COUNT> labels;
};

extern const std::array<KeyboardKey, KEYBOARD_KEY_COUNT> keyboard_keys;

// The text box, relative to the screen's origin.
constexpr rect KEYBOARD_TEXT_BOX{156, 0, 920, 140};

// The label column of a layer: shift + 2 x numbers.
inline int keyboard_layer(bool shift, bool numbers) {
    return (shift ? 1 : 0) + (numbers ? 2 : 0);
}
