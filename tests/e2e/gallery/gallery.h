#pragma once
// The screen gallery: a relay program of the mirror and the device simulator on a private X
// server; the simulator shows one device screen code after the other (with the records of
// its section in the shared screen script), and every screen the program builds is saved as a
// PNG, with an index.html contact sheet. Codes the mirror ignores, screens it does not build
// yet and repeats of a screen already saved leave no picture.

#include <string>
#include <vector>

struct GalleryOptions {
    std::string program;  // a relay program of the build tree
    std::string outDir;
    std::vector<int> codes;
    // Every code is shown: the folder's earlier pictures go. Otherwise only the pictures of the
    // chosen codes are replaced, and the contact sheet shows them with the rest.
    bool everyCode = true;
};

// 0 when the gallery was written; otherwise a message has been printed.
int gallery_run(const GalleryOptions& options);
