#pragma once
// Checks shared by the translation tests of each channel count: reading a built-in table back,
// and the texts every programme of this build's catalogue needs. Compiled per channel count.

#include "i18n/i18n.h"
#include "model/program_tags.h"

#include <lz4.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace translation_checks {

// The text of a built-in LZ4 table, checked against its header; "" (and a test failure
// reported by the caller) when the table is not what its header says.
inline std::string blobText(const unsigned char* blob, std::string* error) {
    uint32_t header, length;
    std::memcpy(&header, blob, 4);
    std::memcpy(&length, blob + 4, 4);
    if (!(header & 0x80000000u) || (header & 0x7FFFFFFFu) < 4) {
        *error = "header without an LZ4 payload";
        return "";
    }
    int block = int((header & 0x7FFFFFFFu) - 4);
    std::string text(length, '\0');
    if (LZ4_decompress_safe(reinterpret_cast<const char*>(blob + 8), text.data(), block, int(length)) != int(length)) {
        *error = "payload does not decompress to its length";
        return "";
    }
    return text;
}

// The keys of a translation text, in order.
inline std::vector<std::string> keysOf(const std::string& text) {
    std::vector<std::string> keys;
    std::size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        std::string line = text.substr(start, end - start);
        keys.push_back(line.substr(0, line.find(' ')));
        start = end + 1;
    }
    return keys;
}

// Every key of a programme text the screens build for this build's modes, templates and EMG
// items that has no text (or, for "_short", a text longer than the 12 bytes a short name keeps).
inline std::vector<std::string> missingProgrammeTexts() {
    std::vector<std::string> missing;
    auto need = [&](const std::string& key) {
        if (key.size() >= I18N_KEY_LIMIT || *i18n(key) == '\0') {
            missing.push_back(key);
        }
    };
    const char* suffixes[] = {"_fullname", "_mod", "_more", "_start", "_enc"};
    for (int mode = 0; mode < PROGRAM_TAG_COUNT; ++mode) {
        if (config_tag_mode[mode] != nullptr) {
            need(config_tag_mode[mode]);
        }
        const char* stem = config_tag_preset_programs[mode];
        if (stem == nullptr) {
            continue;
        }
        ProgramMode m = config_program_mode(mode);
        if (m.kind != 0 && (mode == 1 || (mode >= 5 && mode <= 7))) {
            for (const char* s : suffixes) {  // one set of texts for the whole custom mode
                need(std::string(stem) + s);
            }
            continue;
        }
        for (int n = 1; n <= m.count; ++n) {
            const std::string key = stem + std::to_string(n);
            for (const char* s : suffixes) {
                need(key + s);
            }
            if (m.kind == 0) {
                need(key);
                need(key + "_short");
                if (std::strlen(i18n(key + "_short")) > 12) {
                    missing.push_back(key + "_short (longer than 12 bytes)");
                }
            }
        }
    }
    for (const std::string& item : {std::string("Template_P1"), std::string("Template_P2"), std::string("Template_P3"),
                                    std::string("Template_P4"), std::string("Template_P5"),
                                    std::string("EMGCustom_P1"), std::string("ETSCustom_P1")}) {
        need(item);
        for (const char* s : suffixes) {
            need(item + s);
        }
    }
    // Default names of unnamed custom programmes.
    for (const char* key : {"UserProtShort", "4TensTile", "4NmesTile", "4FesTile", "HandSwitchCustom"}) {
        need(key);
    }
    return missing;
}

}  // namespace translation_checks
