#include "i18n/utf8_case.h"

#include "gfx/utf8.h"

namespace {

unsigned upperOf(unsigned c) {
    if (c >= 'a' && c <= 'z') {
        return c - 0x20;
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {  // 0xF7 is the division sign
        return c - 0x20;
    }
    if (c == 0xFF) {
        return 0x178;
    }
    if (c == 0x131) {  // dotless i
        return 'I';
    }
    if (c < 0x100 || c > 0x17F || c == 0x138 || c == 0x149 || c == 0x17F) {
        return c;  // outside the covered letters, or a letter without a capital of its own
    }
    // Latin Extended-A comes in pairs, capital first; two runs start one place later.
    const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool lower = shifted ? c % 2 == 0 : c % 2 == 1;
    return lower ? c - 1 : c;
}

void appendCharacter(std::string& out, unsigned c) {
    if (c < 0x80) {
        out += char(c);
    } else {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string utf8_toUpper(const std::string& text) {
    // Every covered letter and its capital take one byte (ASCII) or two, so only ASCII bytes and
    // well-formed two-byte sequences are looked at; every other byte is copied.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            appendCharacter(out, upperOf(lead));
            continue;
        }
        const bool twoBytes = lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
                              utf8_isContinuation(static_cast<unsigned char>(text[i + 1]));
        if (!twoBytes) {
            out += text[i];
            continue;
        }
        const unsigned c = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
        appendCharacter(out, upperOf(c));
        ++i;
    }
    return out;
}
