#pragma once
// Numbers put into translated texts. A translation comes from a file or follows the device's
// language, so it is never handed to printf as a format: a stray or foreign conversion in it
// must not read arguments that are not there.

#include <string>

// `text` with `number` in decimal in place of its first "%d" or "%i"; every other '%' stays as
// it stands, and a text without such a place comes back unchanged.
std::string text_fillNumber(const std::string& text, int number);
