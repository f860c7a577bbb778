// kqtblob: build-time tool for the translation tables.
//
//   kqtblob --out FILE.cpp (--table NAME FILE [FILE...] | --text NAME TEXT)...
//       writes one constant byte array per table: a u32 little-endian header with bit 31 set
//       and the payload length in bits 0..30, then the payload: the u32 text length and one raw
//       LZ4 block of the text. A table of several files is the first file with the texts of the
//       later files' keys replaced (keys the first file lacks are added at the end).
//   kqtblob --copy SOURCE DEST
//       checks SOURCE and copies it to DEST.
//
// Every translation file is checked: lines end with a line feed (no carriage return), each
// line holds a key, a blank and the text, keys are shorter than 50 characters and appear once.

#include <lz4.h>
#include <lz4hc.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t KEY_LIMIT = 50;

struct Line {
    std::string key;
    std::string raw;  // the whole line as written, escapes unresolved
};

[[noreturn]] void die(const std::string& message) {
    std::cerr << "kqtblob: " << message << "\n";
    std::exit(1);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        die("cannot read " + path);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<Line> parseFile(const std::string& path) {
    std::string text = readFile(path);
    if (!text.empty() && text.back() != '\n') {
        die(path + ": the last line has no line feed and would be lost");
    }
    std::vector<Line> lines;
    std::map<std::string, int> seen;
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        std::string raw = text.substr(start, end - start);
        start = end + 1;
        std::string where = path + ":" + std::to_string(number) + ": ";
        if (raw.find('\r') != std::string::npos) {
            die(where + "carriage return in the line");
        }
        std::size_t blank = raw.find(' ');
        if (blank == std::string::npos || blank == 0) {
            die(where + "expected a key, a blank and the text");
        }
        std::string key = raw.substr(0, blank);
        if (key.find('\\') != std::string::npos) {
            die(where + "backslash in the key");
        }
        if (key.size() >= KEY_LIMIT) {
            die(where + "key of 50 or more characters can never be looked up");
        }
        if (auto [it, inserted] = seen.emplace(key, number); !inserted) {
            die(where + "key " + key + " already on line " + std::to_string(it->second));
        }
        lines.push_back({key, raw});
    }
    return lines;
}

std::string tableText(const std::vector<std::string>& files) {
    std::vector<Line> table = parseFile(files.front());
    std::map<std::string, std::size_t> position;
    for (std::size_t i = 0; i < table.size(); ++i) {
        position[table[i].key] = i;
    }
    for (std::size_t f = 1; f < files.size(); ++f) {
        for (Line& line : parseFile(files[f])) {
            if (auto it = position.find(line.key); it != position.end()) {
                table[it->second] = line;
            } else {
                position[line.key] = table.size();
                table.push_back(line);
            }
        }
    }
    std::string text;
    for (const Line& line : table) {
        text += line.raw;
        text += '\n';
    }
    return text;
}

void putU32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(uint8_t(v >> (8 * i)));
    }
}

std::vector<unsigned char> blobOf(const std::string& text) {
    std::vector<char> block(std::size_t(LZ4_compressBound(int(text.size()))));
    int size = LZ4_compress_HC(text.data(), block.data(), int(text.size()), int(block.size()), LZ4HC_CLEVEL_MAX);
    if (size <= 0) {
        die("compression failed");
    }
    // Check the block before anything relies on it.
    std::string back(text.size(), '\0');
    if (LZ4_decompress_safe(block.data(), back.data(), size, int(back.size())) != int(text.size()) || back != text) {
        die("compressed table does not decompress to its text");
    }
    std::vector<unsigned char> blob;
    putU32(blob, 0x80000000u | uint32_t(4 + size));
    putU32(blob, uint32_t(text.size()));
    blob.insert(blob.end(), block.begin(), block.begin() + size);
    return blob;
}

std::string cppOf(const std::string& name, const std::vector<unsigned char>& blob, std::size_t textSize) {
    std::ostringstream s;
    s << "// " << textSize << " bytes of translation text, " << blob.size() - 8 << " bytes compressed.\n";
    s << "extern const unsigned char " << name << "[];\n";
    s << "const unsigned char " << name << "[] = {";
    for (std::size_t i = 0; i < blob.size(); ++i) {
        s << (i % 16 == 0 ? "\n    " : " ") << unsigned(blob[i]) << ",";
    }
    s << "\n};\n\n";
    return s.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) {
        die("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--copy") {
        parseFile(args[1]);
        writeFile(args[2], readFile(args[1]));
        return 0;
    }
    if (args.size() < 2 || args[0] != "--out") {
        die("usage: kqtblob --out FILE.cpp (--table NAME FILE... | --text NAME TEXT)... | --copy SOURCE DEST");
    }
    std::string cpp = "// Built-in translation tables, generated by tools/kqtblob. Do not edit.\n\n";
    std::size_t i = 2;
    while (i < args.size()) {
        const std::string option = args[i];
        if (option != "--table" && option != "--text") {
            die("unexpected argument " + option);
        }
        if (i + 2 >= args.size()) {
            die(option + " needs a name and a value");
        }
        const std::string name = args[i + 1];
        std::string text;
        i += 2;
        if (option == "--text") {
            text = args[i++];
        } else {
            std::vector<std::string> files;
            while (i < args.size() && args[i].rfind("--", 0) != 0) {
                files.push_back(args[i++]);
            }
            if (files.empty()) {
                die("--table " + name + " names no file");
            }
            text = tableText(files);
        }
        cpp += cppOf(name, blobOf(text), text.size());
    }
    writeFile(args[1], cpp);
    return 0;
}
