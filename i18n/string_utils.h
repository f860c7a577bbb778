#pragma once
// Text helpers used to compare and sort names.

#include <string>

namespace stringutils {

// The form used to sort names: the first "ñ" becomes "Ñ", then the ASCII letters a..z become
// A..Z. Every other byte stays, so multi-byte UTF-8 characters are never split or altered.
std::string str_toupper(std::string s);

}  // namespace stringutils
