#pragma once
// The table of built-in images (assets/icons/icons.table): one line per image with its name,
// size, SVG source and margin; '#' starts a comment line.

#include <string>
#include <vector>

struct IconEntry {
    std::string name;
    int width = 0;
    int height = 0;
    std::string source;  // "bootstrap:<icon>" or "own:<file>"
    int margin = 0;
    int line = 0;
};

// False with `error` naming the line when the table cannot be read or a line is malformed.
bool icon_readTable(const std::string& path, std::vector<IconEntry>* entries, std::string* error);

// The SVG file a source names, or "" for an unknown kind of source.
std::string icon_sourcePath(const std::string& source, const std::string& bootstrapDir,
                            const std::string& ownDir);
