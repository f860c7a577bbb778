/*
 * Replaces the first "%d" or "%i" and skips other '%' signs: "100% of %d" with 5 becomes "100% of
 * 5".
 */
#include "i18n/text_fill.h"

std::string text_fillNumber(const std::string& text, int number) {
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        if (at + 1 < text.size() && (text[at + 1] == 'd' || text[at + 1] == 'i')) {
            return text.substr(0, at) + std::to_string(number) + text.substr(at + 2);
        }
    }
    return text;
}
