// The start's check of the data directory: the mirror reads the texts and pictures of its build
// relative to its working directory, and a mirror started elsewhere runs on without programme
// names and with blank pictures. One line says so, so that nobody takes that for the device's
// doing.

#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/startup.h"
#include "model/builtin_tables.h"
#include "model/model_language.h"
#include "screens/programs/body_areas.h"
#include "screens/programs/electrode_screen.h"
#include "screens/programs/placement_screen.h"

namespace {

// What the build reads from the data directory: its programme texts and every picture of the
// placement screens, in the order a user meets them.
std::vector<std::string> dataFiles() {
    std::vector<std::string> files = {language_filePath(model_directory, language_codes[LANGUAGE_EN], "progdata.kqt"),
                                      PLACEMENT_BODY_PICTURE};
    std::set<std::string> listed(files.begin(), files.end());
    auto add = [&](const std::string& path) {
        if (path != "Empty" && listed.insert(path).second) {
            files.push_back(path);
        }
    };
    for (int area = 0; area < BODY_AREA_COUNT; ++area) {
        for (int page = 0; page <= ElectrodeScreen::lastPageOf(area); ++page) {
            add(ElectrodeScreen::imagePlacement(area, page));
            add(ElectrodeScreen::imageSize(area, page));
        }
    }
    return files;
}

}  // namespace

void mirror_check_data_directory() {
    std::string firstMissing;
    int missing = 0;
    for (const std::string& file : dataFiles()) {
        if (access(file.c_str(), R_OK) != 0) {
            if (missing++ == 0) {
                firstMissing = file;
            }
        }
    }
    if (missing == 0) {
        return;
    }
    char here[4096];
    const char* workingDirectory = getcwd(here, sizeof here) != nullptr ? here : ".";
    const std::string more = missing > 1 ? " (and " + std::to_string(missing - 1) + " more)" : "";
    std::fprintf(stderr,
                 "warning: %s%s not found in %s: the mirror reads its data from its working directory "
                 "(build/release/data); it goes on without them\n",
                 firstMissing.c_str(), more.c_str(), workingDirectory);
}
