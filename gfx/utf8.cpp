/*
 * Converts between UTF-8 bytes and character values under the rules given in utf8.h, stepping a
 * caller's cursor byte by byte.
 */
#include "gfx/utf8.h"

#include <cstdint>

namespace {

constexpr int replacementCharacter = 0xFFFD;

}  // namespace

int utf8_decode(const char** cursor) {
    const auto* p = reinterpret_cast<const uint8_t*>(*cursor);
    const unsigned lead = p[0];
    int continuation = 0;
    unsigned value = 0;
    if (lead < 0x80) {
        return int(lead);
    } else if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        value = lead & 0x07;
    } else {
        return '?';
    }
    for (int i = 1; i <= continuation; ++i) {
        if (p[i] == 0) {
            // Cut short: stop before the zero so that the caller's next step ends the text.
            *cursor += i - 1;
            // If the zero is at p[1], the cursor has not moved and stays on the lead byte.
            return replacementCharacter;
        }
        // Example: 0xC3 then 0xA9 give (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (p[i] & 0x3F);
    }
    *cursor += continuation;
    return int(value);
}

int utf8_encode(char* buffer, unsigned character) {
    // Only the low 16 bits are encoded, so at most three bytes are written.
    const unsigned c = character & 0xFFFF;
    if (c < 0x80) {
        buffer[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        buffer[0] = char(0xC0 | (c >> 6));
        buffer[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    // Covers 0x800 to 0xFFFF, split into four, six and six bits.
    buffer[0] = char(0xE0 | (c >> 12));
    buffer[1] = char(0x80 | ((c >> 6) & 0x3F));
    buffer[2] = char(0x80 | (c & 0x3F));
    return 3;
}
