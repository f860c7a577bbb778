/*
 * Defines the fixed table of the keyboard's 32 keys: each key's offset from the screen's origin,
 * its width, and its label in each of the four layers, picked by keyboard_layer.
 */
#include "screens/system/keyboard_keys.h"

namespace {

// Row tops lie 156 pixels apart, a 140-pixel key plus a 16-pixel gap; columns step the same way,
// so a key in column c starts at x = 156 × c.
constexpr int16_t ROW1 = 160;
constexpr int16_t ROW2 = 316;
constexpr int16_t ROW3 = 472;
constexpr int16_t ROW4 = 628;
constexpr int16_t ROW5 = 784;

}  // namespace

// Each entry's index is its key number, so Delete at 6, the layer key at 23, Shift at 28, Clear at
// 29, space at 30 and OK at 31 must stay where they are or the header's constants act on other
// keys. Wide keys span two columns and their gap, 296 = 2 × 140 + 16; space spans four, 608 = 4 ×
// 140 + 3 × 16.
const std::array<KeyboardKey, KEYBOARD_KEY_COUNT> keyboard_keys = {{
    {0, ROW1, 140, {"a", "A", "0", "0"}},
    {156, ROW1, 140, {"b", "B", "1", "1"}},
    {312, ROW1, 140, {"c", "C", "2", "2"}},
    {468, ROW1, 140, {"d", "D", "3", "3"}},
    {624, ROW1, 140, {"e", "E", "4", "4"}},
    {780, ROW1, 140, {"f", "F", "5", "5"}},
    {936, ROW1, 296, {"Delete", "Delete", "Delete", "Delete"}},
    {0, ROW2, 140, {"g", "G", "6", "6"}},
    {156, ROW2, 140, {"h", "H", "7", "7"}},
    {312, ROW2, 140, {"i", "I", "8", "8"}},
    {468, ROW2, 140, {"j", "J", "9", "9"}},
    {624, ROW2, 140, {"k", "K", "`", "`"}},
    {780, ROW2, 140, {"l", "L", "-", "-"}},
    {936, ROW2, 140, {"m", "M", ".", "."}},
    {1092, ROW2, 140, {"n", "N", ":", ":"}},
    {0, ROW3, 140, {"o", "O", "(", "("}},
    {156, ROW3, 140, {"p", "P", ")", ")"}},
    {312, ROW3, 140, {"q", "Q", "@", "@"}},
    {468, ROW3, 140, {"r", "R", "$", "$"}},
    {624, ROW3, 140, {"s", "S", ",", ","}},
    {780, ROW3, 140, {"t", "T", ";", ";"}},
    {936, ROW3, 140, {"u", "U", "&", "&"}},
    {1092, ROW3, 140, {"v", "V", "*", "*"}},
    {0, ROW4, 296, {"123", "123", "ABC", "ABC"}},
    {312, ROW4, 140, {"w", "W", "_", "_"}},
    {468, ROW4, 140, {"x", "X", "!", "!"}},
    {624, ROW4, 140, {"y", "Y", "?", "?"}},
    {780, ROW4, 140, {"z", "Z", "~", "~"}},
    {936, ROW4, 296, {"Shift", "Shift", "Shift", "Shift"}},
    {0, ROW5, 296, {"Clear", "Clear", "Clear", "Clear"}},
    {312, ROW5, 608, {" ", " ", " ", " "}},
    {936, ROW5, 296, {"Ok", "Ok", "Ok", "Ok"}},
}};
