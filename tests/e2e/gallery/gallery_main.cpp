// mirror_gallery: every screen of a relay program as the simulated device shows it, one PNG per
// screen and an index.html, in the given folder. scripts/gallery.sh builds and runs it.

#include <cstdio>

#include <cxxopts.hpp>

#include "tests/e2e/gallery/gallery.h"

int main(int argc, char** argv) {
    // Line buffering makes each progress line appear at once, even when stdout is a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    cxxopts::Options options("mirror_gallery", "Pictures of every screen a relay program of the mirror shows");
    options.add_options()
        ("program", "The relay program of the build tree", cxxopts::value<std::string>()->default_value("mirror_vyn_4_zmq"))
        ("out", "The folder for the pictures and index.html", cxxopts::value<std::string>())
        ("codes", "The device screen codes to show, in this order (default 0 to 80, replacing the whole folder; "
                  "chosen codes replace only their own pictures); CODE/VARIANT shows only that section of the "
                  "screen script", cxxopts::value<std::vector<std::string>>())
        ("h,help", "Show this help");
    GalleryOptions gallery;
    try {
        const cxxopts::ParseResult result = options.parse(argc, argv);
        if (result.count("help") > 0) {
            std::printf("%s\n", options.help().c_str());
            return 0;
        }
        // The folder has no default, so a missing --out goes down the same path as a parse error:
        // it prints the help and exits with 2.
        if (result.count("out") == 0) {
            throw cxxopts::exceptions::exception("--out is required");
        }
        gallery.program = result["program"].as<std::string>();
        gallery.outDir = result["out"].as<std::string>();
        if (result.count("codes") > 0) {
            // Chosen codes make the run keep the folder's other pictures instead of clearing them.
            gallery.everyCode = false;
            for (const std::string& text : result["codes"].as<std::vector<std::string>>()) {
                GalleryCode code;
                // One code that does not parse stops the whole run before anything starts, for
                // example "300" or "4/a b".
                if (!gallery_parseCode(text, &code)) {
                    throw cxxopts::exceptions::exception("'" + text +
                                                         "' is no screen code (0 to 255, or CODE/VARIANT)");
                }
                gallery.codes.push_back(code);
            }
        } else {
            // Without --codes, each code from 0 to 80 is shown with all its sections.
            for (int code = 0; code <= 80; ++code) {
                gallery.codes.push_back(GalleryCode{code, false, ""});
            }
        }
    } catch (const cxxopts::exceptions::exception& error) {
        std::printf("mirror_gallery: %s\n\n%s\n", error.what(), options.help().c_str());
        return 2;
    }
    // Returns 0 when the gallery was written and 1 after it printed its failure, which keeps both
    // apart from 2 for bad arguments.
    return gallery_run(gallery);
}
