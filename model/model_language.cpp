/*
 * Maps language values and list positions onto the Language table, with English as the fallback.
 * Loads translation tables from built-in blobs or from files in the device language's directory.
 */
#include "model/model_language.h"

#include "i18n/i18n.h"

#include <cstdio>

Language language_checked(int value) {
    return value >= 0 && value < LANGUAGE_COUNT ? Language(value) : LANGUAGE_EN;
}

Language language_listItem(int position) {
    return position >= 0 && position < LANGUAGE_LIST_COUNT ? Language(position) : LANGUAGE_EN;
}

int language_listId(Language l) {
    return l >= 0 && l < LANGUAGE_LIST_COUNT ? int(l) : 0;
}

std::string language_filePath(const char* modelDir, const char* code, const char* file) {
    char path[128];
    // snprintf cuts a longer path to 127 bytes.
    std::snprintf(path, sizeof path, "%s/i18n/%s/%s", modelDir, code, file);
    return path;
}

namespace {

void loadBuiltin(const unsigned char* blob) {
    // A null blob is skipped, so the table keeps what it held.
    if (blob) {
        i18n_loadTranslationBlob(blob);
    }
}

// The programme texts of directory `code`, or the English ones when that directory has none.
void loadProgdata(const char* modelDir, const char* code) {
    if (!i18n_loadTranslationFile(language_filePath(modelDir, code, "progdata.kqt").c_str())) {
        i18n_loadTranslationFile(language_filePath(modelDir, "en", "progdata.kqt").c_str());
    }
}

}  // namespace

void language_loadTables(int requested, int deviceLanguage, const char* modelDir, const LanguageBuiltinTables& builtin) {
    // The directory follows the device's language, not the requested one. Requesting German with
    // device language 0 reads "<modelDir>/i18n/en/base.kqt".
    const char* code = language_codes[language_checked(deviceLanguage)];
    switch (language_checked(requested)) {
    // en-us reads no files, so its tables never depend on the directory.
    case LANGUAGE_EN_US:
        loadBuiltin(builtin.baseEnUs);
        loadBuiltin(builtin.progdataEnUs);
        break;
    case LANGUAGE_EN:
        loadBuiltin(builtin.baseEn);
        loadProgdata(modelDir, code);
        break;
    default:
        // A language without its files shows English rather than what was loaded before.
        if (!i18n_loadTranslationFile(language_filePath(modelDir, code, "base.kqt").c_str())) {
            loadBuiltin(builtin.baseEn);
        }
        loadProgdata(modelDir, code);
        break;
    }
}
