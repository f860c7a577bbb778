#pragma once
// The formatted text functions print into a 256-byte stack buffer; longer output is cut at
// 255 bytes. Used inside a function taking `...` after `format`.

#include <cstdarg>
#include <cstdio>

constexpr int GFX_TEXT_FORMAT_BYTES = 256;

#define GFX_FORMAT_TEXT(buffer, format)                    \
    char buffer[GFX_TEXT_FORMAT_BYTES];                    \
    do {                                                   \
        va_list formatArguments;                           \
        va_start(formatArguments, format);                 \
        std::vsnprintf(buffer, sizeof buffer, format, formatArguments); \
        va_end(formatArguments);                           \
    } while (false)
