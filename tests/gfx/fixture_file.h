/*
 * Builds paths under MIRROR_SOURCE_DIR's tests/gfx/fixtures and reads a whole fixture as binary; a
 * file that cannot be opened gives an empty string.
 */
#pragma once
// Reads the test fixtures kept in tests/gfx/fixtures.

#include <fstream>
#include <iterator>
#include <string>

inline std::string fixturePath(const std::string& name) {
    return std::string(MIRROR_SOURCE_DIR) + "/tests/gfx/fixtures/" + name;
}

inline std::string readFixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
