#pragma once
// What the gallery writes: one PNG per screen and the index.html that shows them all.

#include <string>
#include <vector>

struct GalleryEntry {
    int code;
    std::string name;
    std::string file;  // relative to the gallery's folder
};

// The file name of a screen's picture: its code (two digits) and its name.
std::string gallery_fileName(int code, const std::string& name);

// The contact sheet of the entries, in their order.
bool gallery_writeIndex(const std::string& dir, const std::string& program, const std::vector<GalleryEntry>& entries);

// Removes the pictures and the index of an earlier run, so that screens gone since leave none
// (a run of every code).
void gallery_clearFolder(const std::string& dir);

// What the contact sheet shows after a run of chosen codes, which keeps the other pictures: the
// entries of this run and every other picture in the folder, the screen with code `firstCode`
// first, then by code (a code's pictures of this run before older ones).
std::vector<GalleryEntry> gallery_withKeptPictures(const std::string& dir, const std::vector<GalleryEntry>& entries,
                                                   int firstCode);
