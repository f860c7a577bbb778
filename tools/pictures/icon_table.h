#pragma once
// The table of built-in images (assets/icons/icons.table): one line per image with its name,
// size, SVG source and margin, and optionally "clear:TOP,BOTTOM", rows inside the margin at the
// top and the bottom that the drawing leaves empty for what a screen writes there; '#' starts a
// comment line.

#include <string>
#include <vector>

#include "tools/pictures/picture.h"

struct IconEntry {
    std::string name;
    int width = 0;
    int height = 0;
    std::string source;  // "bootstrap:<icon>" or "own:<file>"
    int margin = 0;
    int clearTop = 0;
    int clearBottom = 0;
    int line = 0;
};

// False with `error` naming the line when the table cannot be read or a line is malformed.
bool icon_readTable(const std::string& path, std::vector<IconEntry>* entries, std::string* error);

// The part of the image the drawing is fitted into: the image less the margin and the clear rows.
PictureArea icon_drawingArea(const IconEntry& entry);

// The SVG file a source names, or "" for an unknown kind of source.
std::string icon_sourcePath(const std::string& source, const std::string& bootstrapDir,
                            const std::string& ownDir);
