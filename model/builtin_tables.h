#pragma once
// This build's built-in translation tables and its model data directory.
//
// The tables are generated from assets/i18n by tools/kqtblob: each starts with a u32 header
// (bit 31: an LZ4 payload of the length in bits 0..30), see i18n_loadTranslationBlob. The
// four-channel builds carry the US tables in full; the two- and one-channel builds carry, in
// their place, a table whose only text has no line feed, so loading it adds nothing.

#include "model/channels.h"
#include "model/model_language.h"

extern const unsigned char _file_base_en[];
extern const unsigned char _file_base_en_us[];
extern const unsigned char _file_progdata_en_us[];

inline const LanguageBuiltinTables builtin_language_tables = {_file_base_en, _file_base_en_us, _file_progdata_en_us};

// The directory, under the working directory, that holds this build's translation files
// ("<dir>/i18n/<language>/base.kqt" and "progdata.kqt").
inline constexpr const char* model_directory = mirror_channels == 4 ? "dorna4" : mirror_channels == 2 ? "dorna2" : "dorna1";
