#pragma once
// The screen gallery: a relay program of the mirror and the device simulator on a private X
// server; the simulator shows one device screen code after the other (with the records of
// its section in the shared screen script), and every screen the program builds is saved as a
// PNG, with an index.html contact sheet. Codes the mirror ignores, screens it does not build
// yet and repeats of a screen already saved leave no picture.

#include <string>
#include <vector>

// A screen code to show, with every section of the shared screen script that it has (its own
// and its variants), or only the one named.
struct GalleryCode {
    int code = 0;
    bool oneVariant = false;  // only `variant` ("" for the code's own section)
    std::string variant;
};

struct GalleryOptions {
    std::string program;  // a relay program of the build tree, or its gallery build
    std::string outDir;
    std::vector<GalleryCode> codes;
    // Every code is shown: the folder's earlier pictures go. Otherwise only the pictures of the
    // chosen codes are replaced, and the contact sheet shows them with the rest.
    bool everyCode = true;
};

// "CODE" (every section of the code) or "CODE/VARIANT" (that one; "CODE/" for the code's own
// section), CODE 0 to 255; false for anything else.
bool gallery_parseCode(const std::string& text, GalleryCode* code);

// 0 when the gallery was written; otherwise a message has been printed.
int gallery_run(const GalleryOptions& options);
