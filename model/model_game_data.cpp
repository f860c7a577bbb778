/*
 * Checks whether the games' files exist, and erases every game's saved state, reporting each
 * failure without stopping.
 */
#include "model/model_game_data.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

void game_eraseSavedStates(const char* gamesDir) {
    for (int i = 0; i < GAME_COUNT; ++i) {
        std::string path = std::string(gamesDir) + game_names[i] + "/storage.lon";
        // A file that is already missing also fails here and is reported.
        if (std::remove(path.c_str()) != 0) {
            std::printf("failed to delete (%i): %s\n", i, path.c_str());
        }
    }
}

bool game_filesPresent(const char* probe) {
    struct stat info;
    return stat(probe, &info) == 0;
}
