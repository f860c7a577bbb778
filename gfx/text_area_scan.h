#pragma once
// First stage of text-area layout: splits marked-up text into tokens. UI thread only.

#include <functional>
#include <string>
#include <string_view>

struct scan_data {
    enum Kind { wordToken = 0, characterToken = 1, tagToken = 2, endToken = 3 };
    Kind kind;
    std::string_view text;  // word: its bytes
    wchar_t character;      // character: ' ', '\t' or '\n'; tag: the tag character
};

// Hands the tokens of `text` to `emit` in order; the last one is the end token.
void textArea_scan(const std::string& text, const std::function<void(const scan_data&)>& emit);
