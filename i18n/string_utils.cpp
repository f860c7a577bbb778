#include "i18n/string_utils.h"

namespace stringutils {

std::string str_toupper(std::string s) {
    // "ñ" and "Ñ" are both two bytes in UTF-8 and share the lead byte.
    std::string::size_type at = s.find("\xC3\xB1");
    if (at != std::string::npos) {
        s[at + 1] = '\x91';
    }
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = char(c - 'a' + 'A');
        }
    }
    return s;
}

}  // namespace stringutils
