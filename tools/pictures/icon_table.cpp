/*
 * Reads the icon table into IconEntry records, rejecting any line with missing, extra or
 * out-of-range fields or with no room left to draw, and maps each entry's source to an SVG path.
 */
#include "tools/pictures/icon_table.h"

#include <fstream>
#include <sstream>

namespace {

// Only "clear:TOP,BOTTOM" with two non-negative integers and nothing after them passes, e.g.
// "clear:3,1"; any other token makes the caller reject the line.
bool parseClear(const std::string& token, IconEntry* entry) {
    const std::string prefix = "clear:";
    if (token.rfind(prefix, 0) != 0) {
        return false;
    }
    std::istringstream in(token.substr(prefix.size()));
    char comma = 0;
    std::string rest;
    return bool(in >> entry->clearTop >> comma >> entry->clearBottom) && comma == ',' && !(in >> rest) &&
           entry->clearTop >= 0 && entry->clearBottom >= 0;
}

}  // namespace

PictureArea icon_drawingArea(const IconEntry& entry) {
    // A 24x24 entry with margin 2, clearTop 3 and clearBottom 1 gives x 2, y 5, width 20 and
    // height 16.
    return PictureArea{entry.margin, entry.margin + entry.clearTop, entry.width - 2 * entry.margin,
                       entry.height - 2 * entry.margin - entry.clearTop - entry.clearBottom};
}

bool icon_readTable(const std::string& path, std::vector<IconEntry>* entries, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot open " + path;
        return false;
    }
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        const size_t first = text.find_first_not_of(" \t\r");
        // Blank lines, whitespace-only lines and '#' lines are skipped but still counted, so error
        // messages name the file's own line.
        if (first == std::string::npos || text[first] == '#') {
            continue;
        }
        std::istringstream fields(text);
        IconEntry entry;
        entry.line = lineNumber;
        std::string clear;
        std::string rest;
        if (!(fields >> entry.name >> entry.width >> entry.height >> entry.source >> entry.margin) ||
            ((fields >> clear) && !parseClear(clear, &entry)) || (fields >> rest) || entry.width <= 0 ||
            entry.height <= 0 || entry.width > 0xFFFF || entry.height > 0xFFFF || entry.margin < 0 ||
            icon_drawingArea(entry).w <= 0 || icon_drawingArea(entry).h <= 0) {
            *error = path + ":" + std::to_string(lineNumber) +
                     ": expected name width height source margin [clear:TOP,BOTTOM], leaving room to draw";
            return false;
        }
        // Entries are appended to what the vector already holds; when a later line is bad, the
        // earlier entries stay in it.
        entries->push_back(entry);
    }
    return true;
}

std::string icon_sourcePath(const std::string& source, const std::string& bootstrapDir,
                            const std::string& ownDir) {
    const std::string bootstrap = "bootstrap:";
    const std::string own = "own:";
    if (source.rfind(bootstrap, 0) == 0) {
        // For example "bootstrap:star" with directory "icons" gives "icons/star.svg".
        return bootstrapDir + "/" + source.substr(bootstrap.size()) + ".svg";
    }
    if (source.rfind(own, 0) == 0) {
        return ownDir + "/" + source.substr(own.size()) + ".svg";
    }
    return "";
}
