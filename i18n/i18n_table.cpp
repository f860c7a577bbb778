#include "i18n/i18n.h"

#include <cstring>

TranslationTable* keyMap = nullptr;

namespace {

// The empty text that missing keys point to; never freed.
const char emptyText[] = "";

// Resolves the escapes of one line: "\n" is a line feed, "\\" a backslash, and a backslash
// before anything else (or at the end of the line) is dropped.
std::string unescape(const char* begin, const char* end) {
    std::string out;
    out.reserve(std::size_t(end - begin));
    for (const char* p = begin; p < end; ++p) {
        if (*p != '\\') {
            out += *p;
            continue;
        }
        ++p;
        if (p == end) {
            break;
        }
        out += *p == 'n' ? '\n' : *p;
    }
    return out;
}

void loadLine(const char* begin, const char* end) {
    std::string line = unescape(begin, end);
    std::string::size_type blank = line.find(' ');
    if (blank == std::string::npos) {
        return;
    }
    keyMap->store(line.substr(0, blank), line.substr(blank + 1));
}

}  // namespace

const char* TranslationTable::lookup(const std::string& key) {
    auto [entry, inserted] = entries.try_emplace(key, emptyText);
    return entry->second;
}

void TranslationTable::store(const std::string& key, const std::string& text) {
    const char* stable = text.empty() ? emptyText : texts.insert(text).first->c_str();
    entries.insert_or_assign(key, stable);
}

const char* i18n(const char* key) {
    if (keyMap == nullptr || key == nullptr || std::strlen(key) >= I18N_KEY_LIMIT) {
        return emptyText;
    }
    return keyMap->lookup(key);
}

const char* i18n(const std::string& key) {
    if (keyMap == nullptr || key.size() >= I18N_KEY_LIMIT) {
        return emptyText;
    }
    return keyMap->lookup(key);
}

void i18n_loadTranslationData(const char* text) {
    if (keyMap == nullptr) {
        static TranslationTable table;
        keyMap = &table;
    }
    const char* line = text;
    while (const char* lineEnd = std::strchr(line, '\n')) {
        loadLine(line, lineEnd);
        line = lineEnd + 1;
    }
}
