#pragma once
// Upper case for UTF-8 text: prompts are shown in capitals whatever the language. Covers ASCII,
// the Latin-1 letters and Latin Extended-A (the letters of the device's languages); every other
// character, and any byte that is not part of a well-formed character, stays as it is, so a
// character is never split or turned into another one by accident. Any thread.

#include <string>

std::string utf8_toUpper(const std::string& text);
