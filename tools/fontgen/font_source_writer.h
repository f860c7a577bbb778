#pragma once
// Writes a trueFont record as a C++ source file that defines the font's constant pointer.

#include <cstdint>
#include <string>
#include <vector>

namespace fontgen {

// The source text for the record `bytes` (metrics first) named `name`.
std::string fontSource(const std::string& name, const std::vector<uint8_t>& bytes);

// Writes `text` to `path`; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::string& text);

}  // namespace fontgen
