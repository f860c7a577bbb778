#include "i18n/utf8_cut.h"

#include <cstring>

#include "gfx/utf8.h"

namespace {

// The length a lead byte announces; 1 for ASCII and for bytes that cannot start a sequence.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead <= 0xEF ? 3 : 1;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

}  // namespace

std::string utf8_cut(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    // Byte `cut` is the first one dropped; if it continues a character, that character goes too.
    while (cut > 0 && utf8_isContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    return text.substr(0, cut);
}

std::string utf8_fromField(const char* field, std::size_t width) {
    std::size_t length = strnlen(field, width);
    // Find the start of the last character and drop it when the field ends inside it.
    std::size_t start = length;
    while (start > 0 && utf8_isContinuation(static_cast<unsigned char>(field[start - 1]))) {
        --start;
    }
    if (start > 0) {
        std::size_t lead = start - 1;
        unsigned char c = static_cast<unsigned char>(field[lead]);
        if (c >= 0xC0 && lead + sequenceLength(c) > length) {
            length = lead;
        }
    }
    return std::string(field, length);
}

void utf8_dropLast(std::string& text) {
    std::size_t start = text.size();
    while (start > 0 && utf8_isContinuation(static_cast<unsigned char>(text[start - 1]))) {
        --start;
    }
    // A run of continuation bytes without a lead byte goes as one character.
    text.erase(start > 0 ? start - 1 : 0);
}

std::size_t utf8_characterCount(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) {
        count += utf8_isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
    }
    return count;
}
