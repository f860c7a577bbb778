#pragma once
// The games' files on the device's memory card as the mirror sees them locally: whether the
// games are there, and removing their saved progress.

constexpr int GAME_COUNT = 4;
inline constexpr const char* game_names[GAME_COUNT] = {"bunny", "plane", "rose", "rose_r"};

inline constexpr const char* GAMES_DIR = "/sdcard/games/";
inline constexpr const char* GAMES_PROBE_FILE = "/sdcard/games/bunny/app.lua";

// Removes "<gamesDir><name>/storage.lon" of every game in order; a file that cannot be removed
// is reported as "failed to delete (<i>): <path>" on standard output and the next one is tried.
void game_eraseSavedStates(const char* gamesDir = GAMES_DIR);

// Whether `probe` exists.
bool game_filesPresent(const char* probe = GAMES_PROBE_FILE);
