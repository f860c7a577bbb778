/*
 * Feeds the translation table from a file read with fgets, from an LZ4 payload with a text-length
 * header, or from a built-in blob whose header picks one of these two forms. Every path ends in
 * i18n_loadTranslationData.
 */
#include "i18n/i18n.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include <lz4.h>

namespace {

uint32_t readU32(const unsigned char* p) {
    // Reads little-endian whatever the host order, so the bytes 01 00 00 00 give 1.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// An LZ4 block expands at most about 255-fold; a header promising more is a lie.
constexpr uint64_t LZ4_MAX_RATIO = 255;

}  // namespace

int i18n_loadTranslationFile(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return 0;
    }
    // A line longer than the buffer arrives in pieces; only the piece with the line feed counts.
    char line[8192];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        i18n_loadTranslationData(line);
    }
    std::fclose(file);
    return 1;
}

int i18n_loadTranslationDataLZ4(const void* payload, unsigned length) {
    if (length < 4) {
        return 0;
    }
    const auto* bytes = static_cast<const unsigned char*>(payload);
    uint32_t textLength = readU32(bytes);
    unsigned blockLength = length - 4;
    // An empty text needs no decompression, but the call still creates the table.
    if (textLength == 0) {
        i18n_loadTranslationData("");
        return 1;
    }
    // These bounds keep textLength + 1 and blockLength within LZ4's int parameters. They also
    // reject lengths a block cannot produce: 10 block bytes claiming more than 2550 fail.
    if (textLength > uint32_t(INT32_MAX) - 1 || textLength > uint64_t(blockLength) * LZ4_MAX_RATIO ||
        blockLength > unsigned(INT32_MAX)) {
        return 0;
    }
    std::vector<char> text(std::size_t(textLength) + 1);
    int got = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes + 4), text.data(), int(blockLength),
                                  int(textLength));
    if (got != int(textLength)) {
        return 0;
    }
    // LZ4 writes no terminator, so the extra byte holds it.
    text[textLength] = '\0';
    i18n_loadTranslationData(text.data());
    return 1;
}

int i18n_loadTranslationBlob(const unsigned char* blob) {
    uint32_t header = readU32(blob);
    if (header & 0x80000000u) {
        // The low 31 bits give the payload length, which includes the payload's own 4-byte text
        // length.
        return i18n_loadTranslationDataLZ4(blob + 4, header & 0x7FFFFFFFu);
    }
    i18n_loadTranslationData(reinterpret_cast<const char*>(blob + 4));
    return 1;
}
