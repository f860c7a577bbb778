// fontgen OUTPUT_DIR REGULAR.ttf BOLD.ttf FALLBACK_REGULAR.ttf FALLBACK_BOLD.ttf
// Renders every built-in font and writes OUTPUT_DIR/<font name>.cpp for each.

#include "font_record.h"
#include "font_source_writer.h"
#include "font_table.h"
#include "glyph_renderer.h"

#include <cstdio>
#include <exception>
#include <string>

// Exit status is 2 for a wrong argument count and 1 for any exception from opening faces,
// rendering or writing; the renderers are destroyed by unwinding before the message is printed,
// and files already written for earlier fonts remain.
int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: fontgen OUTPUT_DIR REGULAR.ttf BOLD.ttf FALLBACK_REGULAR.ttf "
                     "FALLBACK_BOLD.ttf\n");
        return 2;
    }
    const std::string outputDir = argv[1];
    try {
        fontgen::GlyphRenderer regular(argv[2], argv[4]);
        fontgen::GlyphRenderer bold(argv[3], argv[5]);
        for (const fontgen::FontDesign& design : fontgen::fontTable()) {
            // Each weight's renderer pairs its face with the fallback of the same weight (argument
            // 2 with 4, 3 with 5).
            fontgen::GlyphRenderer& renderer = design.weight == fontgen::Weight::bold ? bold : regular;
            const std::vector<uint8_t> record = fontgen::renderFont(design, renderer);
            fontgen::writeFile(outputDir + "/" + design.name + ".cpp", fontgen::fontSource(design.name, record));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fontgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
