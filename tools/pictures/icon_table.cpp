#include "tools/pictures/icon_table.h"

#include <fstream>
#include <sstream>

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
        if (first == std::string::npos || text[first] == '#') {
            continue;
        }
        std::istringstream fields(text);
        IconEntry entry;
        entry.line = lineNumber;
        std::string rest;
        if (!(fields >> entry.name >> entry.width >> entry.height >> entry.source >> entry.margin) ||
            (fields >> rest) || entry.width <= 0 || entry.height <= 0 || entry.width > 0xFFFF ||
            entry.height > 0xFFFF || entry.margin < 0) {
            *error = path + ":" + std::to_string(lineNumber) + ": expected name width height source margin";
            return false;
        }
        entries->push_back(entry);
    }
    return true;
}

std::string icon_sourcePath(const std::string& source, const std::string& bootstrapDir,
                            const std::string& ownDir) {
    const std::string bootstrap = "bootstrap:";
    const std::string own = "own:";
    if (source.rfind(bootstrap, 0) == 0) {
        return bootstrapDir + "/" + source.substr(bootstrap.size()) + ".svg";
    }
    if (source.rfind(own, 0) == 0) {
        return ownDir + "/" + source.substr(own.size()) + ".svg";
    }
    return "";
}
