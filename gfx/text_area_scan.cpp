#include "gfx/text_area_scan.h"

#include "gfx/utf8.h"

#include <cwctype>

namespace {

// Ideographs, CJK punctuation, full-width forms and "/" are words of their own, so that a
// line may break before and after each of them.
bool standsAlone(unsigned c) {
    return (c >= 0x4E00 && c <= 0x9FFE) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           c == '/';
}

}  // namespace

void textArea_scan(const std::string& text, const std::function<void(const scan_data&)>& emit) {
    const char* wordStart = nullptr;
    auto flushWord = [&](const char* wordEnd) {
        if (wordStart != nullptr) {
            emit({scan_data::wordToken, std::string_view(wordStart, size_t(wordEnd - wordStart)), 0});
            wordStart = nullptr;
        }
    };
    const char* cursor = text.c_str();
    for (;; ++cursor) {
        const char* start = cursor;
        unsigned c = utf8_character16(utf8_decode(&cursor));
        if (c == 0) {
            break;
        }
        if (c == '\\' && cursor[1] != 0) {
            // An escape or a tag; a backslash that ends the text is an ordinary character.
            ++cursor;
            const unsigned escaped = utf8_character16(utf8_decode(&cursor));
            if (escaped == 'n') {
                c = '\n';
            } else if (escaped == 't') {
                c = '\t';
            } else {
                flushWord(start);
                emit({scan_data::tagToken, {}, wchar_t(escaped)});
                continue;
            }
        } else if (standsAlone(c)) {
            flushWord(start);
            emit({scan_data::wordToken, std::string_view(start, size_t(cursor + 1 - start)), 0});
            continue;
        }
        if (std::iswspace(wint_t(c))) {
            flushWord(start);
            if (c == ' ' || c == '\t' || c == '\n') {
                emit({scan_data::characterToken, {}, wchar_t(c)});
            }
            continue;
        }
        if (std::iswcntrl(wint_t(c))) {
            continue;  // not a word of its own; inside a word its bytes stay with the word
        }
        if (wordStart == nullptr) {
            wordStart = start;
        }
    }
    flushWord(cursor);
    emit({scan_data::endToken, {}, 0});
}
