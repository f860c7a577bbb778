#pragma once
// UTF-8 decoding and encoding for all text. Text is a zero-terminated string; decoding never
// reads past the terminating zero, whatever the bytes before it.

// Decodes the character at *cursor and leaves the cursor on the last byte of its sequence
// (callers step one byte on after the call and stop at character 0). A stray continuation byte
// or a byte 0xF8..0xFF gives '?' and one byte; continuation bytes are not validated otherwise.
// A sequence cut short by the terminating zero gives U+FFFD, with the cursor on the byte before
// the zero. Four-byte sequences give the full value (above 0xFFFF).
int utf8_decode(const char** cursor);

// Whether `byte` continues a sequence (10xxxxxx) rather than starting a character.
inline bool utf8_isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Writes the UTF-8 form of the low 16 bits of `character`: 1 to 3 bytes, no terminator.
int utf8_encode(char* buffer, unsigned character);

// The 16-bit character that a decoded value stands for. Characters beyond the 16-bit range
// have no glyph in any font and stand for U+FFFD, so that one of them never ends a text early
// or shows as an unrelated character.
inline unsigned utf8_character16(int decoded) {
    return decoded > 0xFFFF || decoded < 0 ? 0xFFFDu : unsigned(decoded);
}

// Calls f(character16) for each character of `text` up to its terminating zero.
template <typename F>
void utf8_forEach(const char* text, F&& f) {
    for (const char* cursor = text;; ++cursor) {
        const unsigned c = utf8_character16(utf8_decode(&cursor));
        if (c == 0) {
            return;
        }
        f(c);
    }
}
