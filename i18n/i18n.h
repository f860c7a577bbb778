#pragma once
// The translation table: every text the screens show is looked up here by its key.
//
// Thread: the UI thread only (no lock). The table is filled from translation text: lines of
// "key text", where "\n" in the text stands for a line break, "\\" for a backslash, and a
// backslash before any other character is dropped. Loading adds keys or replaces their texts;
// nothing is ever removed, so a key the new tables lack keeps its earlier text.
//
// Texts are stable: the pointer a lookup returns stays valid for the life of the process, even
// after a later load replaces the key's text (a widget may hold it across a language change).
// Equal texts share their storage, so reloading the same tables costs no memory.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

class TranslationTable {
public:
    // The text of `key`; a key that is not in the table is entered with the empty text.
    const char* lookup(const std::string& key);
    // Stores `text` under `key`, replacing an earlier text.
    void store(const std::string& key, const std::string& text);
    std::size_t size() const { return entries.size(); }

private:
    std::unordered_map<std::string, const char*> entries;
    std::unordered_set<std::string> texts;  // node-based: an element's address never changes
};

// Null until the first load creates the table; it then lives as long as the process.
extern TranslationTable* keyMap;

// Keys this long or longer are never looked up.
constexpr std::size_t I18N_KEY_LIMIT = 50;

// The text of `key`: the empty text before the first load and for keys of 50 or more characters.
const char* i18n(const char* key);
const char* i18n(const std::string& key);

// Parses NUL-terminated translation text and stores each complete line (text after the last
// line feed is ignored, as is a line without a blank).
void i18n_loadTranslationData(const char* text);

// Loads a translation file line by line. 0 when it cannot be opened (the table is unchanged),
// else 1. A file that does not end with a line feed loses its last line.
int i18n_loadTranslationFile(const char* path);

// Loads an LZ4 payload: a u32 little-endian text length n, then one raw LZ4 block of `length` - 4
// bytes holding exactly n bytes of translation text. 0 (and nothing loaded) when `length` is
// below 4, or when the block does not decompress to exactly n bytes within its `length`; else 1.
int i18n_loadTranslationDataLZ4(const void* payload, unsigned length);

// Loads a built-in table: a u32 little-endian header whose bit 31 marks an LZ4 payload of the
// length in bits 0..30; without bit 31 the NUL-terminated text follows the header. Returns what
// the loader it calls returns (1 for plain text).
int i18n_loadTranslationBlob(const unsigned char* blob);
