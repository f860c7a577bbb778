#pragma once
// The device's languages: their translation directory names, their shown names, the language
// list of the settings, and which translation tables a language change loads.

#include <string>

enum Language : int {
    LANGUAGE_EN = 0,
    LANGUAGE_DE,
    LANGUAGE_ES,
    LANGUAGE_FR,
    LANGUAGE_IT,
    LANGUAGE_NO,
    LANGUAGE_PL,
    LANGUAGE_SL,
    LANGUAGE_FI,
    LANGUAGE_EN_US,
};
constexpr int LANGUAGE_COUNT = 10;
constexpr int LANGUAGE_LIST_COUNT = 9;  // en-us is listed at English's position

// Directory names of the translation files, per Language.
inline constexpr const char* language_codes[LANGUAGE_COUNT] = {"en", "de", "es", "fr", "it",
                                                               "no", "pl", "sl", "fi", "en-us"};
// Names shown in the language list, per Language (UTF-8).
inline constexpr const char* language_names[LANGUAGE_COUNT] = {
    "English", "Deutsch", "Español", "Français", "Italiano", "Norsk", "Polski", "Slovenščina", "Suomi", "English US"};

// A language value from the device or a caller; values outside the table count as English.
Language language_checked(int value);

// The language at list position `position` (0..8); English for any other position.
Language language_listItem(int position);
// The list position of `l`: its own value, with en-us (and anything unknown) at English's 0.
int language_listId(Language l);

// The built-in tables: each a u32 header (bit 31: LZ4 payload of the low 31 bits' length)
// followed by the table (see i18n_loadTranslationBlob).
struct LanguageBuiltinTables {
    const unsigned char* baseEn;
    const unsigned char* baseEnUs;
    const unsigned char* progdataEnUs;
};

// Loads the translations of `requested` on top of the table. The files come from the directory
// of the device's language `deviceLanguage` under `modelDir` ("<modelDir>/i18n/<code>/..."):
// en-us loads the two built-in US tables; English the built-in base table and the directory's
// progdata.kqt; any other language the directory's base.kqt and progdata.kqt. A file that cannot
// be read is replaced by its English counterpart: the built-in English base table, or the
// progdata.kqt of the "en" directory (when that is missing too, the table stays as it is).
void language_loadTables(int requested, int deviceLanguage, const char* modelDir, const LanguageBuiltinTables& builtin);

// The path of a translation file, formatted into a 128-byte buffer as the loader reads it.
std::string language_filePath(const char* modelDir, const char* code, const char* file);
