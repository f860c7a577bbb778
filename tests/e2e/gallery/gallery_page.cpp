/*
 * Writes the gallery's files: the PNG names made from a screen code and name, the index.html
 * contact sheet that links each picture, and the upkeep of the folder between runs. A run of every
 * code clears the folder first, while gallery_withKeptPictures reads code and name back from older
 * files named by gallery_fileName, so the sheet of a partial run still lists them.
 */
#include "tests/e2e/gallery/gallery_page.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string gallery_fileName(int code, const std::string& name) {
    char prefix[8];
    // Codes below 10 get a leading zero, so 4 gives "04-" and 255 gives "255-"; eight bytes hold
    // three digits, the dash and the terminator.
    std::snprintf(prefix, sizeof prefix, "%02d-", code);
    return prefix + name + ".png";
}

bool gallery_writeIndex(const std::string& dir, const std::string& program, const std::vector<GalleryEntry>& entries) {
    std::ofstream page(dir + "/index.html");
    page << "<!doctype html>\n<html><head><meta charset=\"utf-8\">\n<title>Screens of " << program << "</title>\n"
         << "<style>\n"
            "body { font-family: sans-serif; background: #222; color: #ddd; }\n"
            ".sheet { display: flex; flex-wrap: wrap; gap: 16px; }\n"
            "figure { margin: 0; }\n"
            "img { width: 320px; height: 240px; border: 1px solid #555; }\n"
            "figcaption { font-size: 14px; padding-top: 4px; }\n"
            "a { color: inherit; }\n"
            "</style></head><body>\n"
         << "<h1>Screens of " << program << "</h1>\n"
         << "<p>Each picture is the mirror's window after the simulated device reported the screen code in "
            "its caption. The first is the screen shown while no device names a screen.</p>\n"
         << "<div class=\"sheet\">\n";
    for (const GalleryEntry& entry : entries) {
        page << "<figure><a href=\"" << entry.file << "\"><img src=\"" << entry.file << "\" alt=\"" << entry.name
             << "\"></a><figcaption>" << entry.code << " " << entry.name << "</figcaption></figure>\n";
    }
    page << "</div>\n</body></html>\n";
    // The stream turns false if the file could not be opened or any write failed.
    return bool(page);
}

void gallery_clearFolder(const std::string& dir) {
    // Errors are swallowed, so a folder that cannot be made or read is left as it is.
    std::error_code ignored;
    fs::create_directories(dir, ignored);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ignored)) {
        const fs::path& path = entry.path();
        if (path.extension() == ".png" || path.filename() == "index.html") {
            fs::remove(path, ignored);
        }
    }
}

std::vector<GalleryEntry> gallery_withKeptPictures(const std::string& dir, const std::vector<GalleryEntry>& entries,
                                                   int firstCode) {
    std::vector<GalleryEntry> all = entries;
    std::vector<GalleryEntry> kept;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ignored)) {
        const std::string file = entry.path().filename().string();
        const size_t dash = file.find('-');
        const bool fromThisRun = std::any_of(entries.begin(), entries.end(),
                                             [&](const GalleryEntry& e) { return e.file == file; });
        if (entry.path().extension() != ".png" || dash == 0 || dash == std::string::npos || fromThisRun ||
            file.find_first_not_of("0123456789") != dash) {
            continue;
        }
        // This drops the dash and the four characters of ".png": "04-volumes.png" has its dash at
        // 2, so the name is the 7 characters "volumes".
        const std::string name = file.substr(dash + 1, file.size() - dash - 1 - 4);
        kept.push_back({std::stoi(file.substr(0, dash)), name, file});
    }
    std::sort(kept.begin(), kept.end(), [](const GalleryEntry& a, const GalleryEntry& b) { return a.file < b.file; });
    all.insert(all.end(), kept.begin(), kept.end());
    // The key puts firstCode first and then the codes in rising order. Because the sort is stable,
    // this run's entries stay before older ones with the same code, and the older ones stay in
    // file-name order.
    std::stable_sort(all.begin(), all.end(), [firstCode](const GalleryEntry& a, const GalleryEntry& b) {
        return std::make_pair(a.code != firstCode, a.code) < std::make_pair(b.code != firstCode, b.code);
    });
    return all;
}
