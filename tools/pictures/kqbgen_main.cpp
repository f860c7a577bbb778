// Build-time writer of the picture files the screens load (img/*.kqb): renders each SVG of the
// picture table at the picture's size, draws the listed electrode pads over it and writes the
// image file in the listed encoding.
//   kqbgen <pictures.table> <svg dir> <output dir>
// Table lines: file width height encoding svg [pad:x,y,w,h ...]; '#' starts a comment line.
// Pads are given in the SVG's own units.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/pictures/kqb_writer.h"
#include "tools/pictures/picture.h"

namespace {

struct Pad {
    int x, y, w, h;
};

// An electrode pad: a rounded blue plate with its press-stud.
std::string padSvg(const Pad& p) {
    std::ostringstream s;
    s << "<rect x=\"" << p.x << "\" y=\"" << p.y << "\" width=\"" << p.w << "\" height=\"" << p.h
      << "\" rx=\"10\" fill=\"#2f6db5\" stroke=\"#173a66\" stroke-width=\"4\"/>"
      << "<circle cx=\"" << p.x + p.w / 2 << "\" cy=\"" << p.y + p.h / 2
      << "\" r=\"7\" fill=\"#d9e4f2\" stroke=\"#173a66\" stroke-width=\"2\"/>";
    return s.str();
}

bool parsePad(const std::string& token, Pad* pad) {
    char comma[3];
    std::istringstream in(token.substr(4));
    return token.rfind("pad:", 0) == 0 &&
           bool(in >> pad->x >> comma[0] >> pad->y >> comma[1] >> pad->w >> comma[2] >> pad->h) &&
           comma[0] == ',' && comma[1] == ',' && comma[2] == ',' && pad->w > 0 && pad->h > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kqbgen <pictures.table> <svg dir> <output dir>\n");
        return 2;
    }
    std::ifstream table(argv[1]);
    if (!table) {
        std::fprintf(stderr, "kqbgen: cannot open %s\n", argv[1]);
        return 1;
    }
    std::string text;
    int lineNumber = 0;
    while (std::getline(table, text)) {
        ++lineNumber;
        const size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') {
            continue;
        }
        std::istringstream fields(text);
        std::string file;
        std::string svgName;
        int width = 0;
        int height = 0;
        int encoding = -1;
        if (!(fields >> file >> width >> height >> encoding >> svgName)) {
            std::fprintf(stderr, "kqbgen: %s:%d: expected file width height encoding svg\n", argv[1], lineNumber);
            return 1;
        }
        std::string overlay;
        std::string token;
        while (fields >> token) {
            Pad pad{};
            if (!parsePad(token, &pad)) {
                std::fprintf(stderr, "kqbgen: %s:%d: bad pad %s\n", argv[1], lineNumber, token.c_str());
                return 1;
            }
            overlay += padSvg(pad);
        }
        std::string svg;
        const std::string svgPath = std::string(argv[2]) + "/" + svgName + ".svg";
        if (!picture_readFile(svgPath, &svg)) {
            std::fprintf(stderr, "kqbgen: %s:%d: cannot read %s\n", argv[1], lineNumber, svgPath.c_str());
            return 1;
        }
        const size_t end = svg.rfind("</svg>");
        if (end == std::string::npos) {
            std::fprintf(stderr, "kqbgen: %s: no closing </svg>\n", svgPath.c_str());
            return 1;
        }
        svg.insert(end, overlay);
        Picture picture;
        std::string error;
        if (!picture_renderSvg(svg, width, height, 0, &picture, &error)) {
            std::fprintf(stderr, "kqbgen: %s: %s\n", svgPath.c_str(), error.c_str());
            return 1;
        }
        const std::vector<uint8_t> bytes = kqb_encode(picture, encoding);
        const std::string outPath = std::string(argv[3]) + "/" + file + ".kqb";
        if (bytes.empty() || !picture_writeFile(outPath, bytes)) {
            std::fprintf(stderr, "kqbgen: cannot write %s in encoding %d\n", outPath.c_str(), encoding);
            return 1;
        }
    }
    return 0;
}
