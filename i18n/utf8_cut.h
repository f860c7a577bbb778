#pragma once
// Cutting UTF-8 text to a byte budget without splitting a character: names come from the device
// in fixed-width fields and labels are cut to what a tile or a key buffer holds, and half a
// character would draw as garbage.

#include <cstddef>
#include <string>

// `text` cut to at most `maxBytes` bytes, ending before any character that would not fit whole.
std::string utf8_cut(const std::string& text, std::size_t maxBytes);

// The text of a fixed-width field of `width` bytes: up to its first NUL (a full field has none),
// without a character left incomplete at the field's end.
std::string utf8_fromField(const char* field, std::size_t width);

// `text` without its last character (all of its bytes); an empty text stays empty.
void utf8_dropLast(std::string& text);
// The number of characters of `text`: every byte but the continuation bytes counts.
std::size_t utf8_characterCount(const std::string& text);
