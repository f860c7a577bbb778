// Build-time generator of the built-in images: renders each SVG of the icon table into an alpha
// plane of the image's exact size, encodes it as RLEALPHA codes and writes C++ data.
//   icongen <icons.table> <bootstrap-icons dir> <own icons dir> <output.cpp>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/pictures/icon_table.h"
#include "tools/pictures/kqb_writer.h"
#include "tools/pictures/picture.h"

namespace {

void writeBytes(std::ostream& out, const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 24 == 0 ? "\n    " : " ") << "0x" << digits[bytes[i] >> 4] << digits[bytes[i] & 15] << ',';
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: icongen <icons.table> <bootstrap-icons dir> <own icons dir> <output.cpp>\n");
        return 2;
    }
    std::vector<IconEntry> entries;
    std::string error;
    if (!icon_readTable(argv[1], &entries, &error)) {
        std::fprintf(stderr, "icongen: %s\n", error.c_str());
        return 1;
    }
    std::set<std::string> names;
    std::ofstream out(argv[4], std::ios::trunc);
    out << "// Generated during the build from assets/icons/icons.table; do not edit.\n"
           "#include \"gfx/builtin_images.h\"\n\n#include <cstdint>\n\nnamespace {\n\n"
           "template <size_t N>\nstruct RleAlphaRecord {\n    image header;\n    uint32_t count;\n"
           "    uint8_t codes[N];\n};\n";
    for (const IconEntry& e : entries) {
        if (!names.insert(e.name).second) {
            std::fprintf(stderr, "icongen: %s:%d: %s listed twice\n", argv[1], e.line, e.name.c_str());
            return 1;
        }
        const std::string path = icon_sourcePath(e.source, argv[2], argv[3]);
        std::string svg;
        Picture picture;
        if (path.empty() || !picture_readFile(path, &svg) ||
            !picture_renderSvgIn(svg, e.width, e.height, icon_drawingArea(e), &picture, &error)) {
            std::fprintf(stderr, "icongen: %s:%d: cannot render %s (%s)\n", argv[1], e.line,
                         e.source.c_str(), path.c_str());
            return 1;
        }
        const std::vector<uint8_t> codes = kqb_alphaCodes(picture);
        out << "\n// " << e.name << ": " << e.width << "x" << e.height << " from " << e.source << "\n"
            << "const RleAlphaRecord<" << codes.size() << "> data_" << e.name << " = {{" << e.width
            << ", " << e.height << ", GFX_ENC_RLEALPHA}, " << codes.size() << "u, {";
        writeBytes(out, codes);
        out << "\n}};\n";
    }
    out << "\n}  // namespace\n\n";
    for (const IconEntry& e : entries) {
        out << "const image* const " << e.name << " = &data_" << e.name << ".header;\n";
    }
    out << "\nconst gfx_builtinImage gfx_builtinImages[] = {\n";
    for (const IconEntry& e : entries) {
        out << "    {\"" << e.name << "\", &data_" << e.name << ".header},\n";
    }
    out << "};\n\nconst size_t gfx_builtinImageCount = " << entries.size() << ";\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "icongen: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
