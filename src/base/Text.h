#pragma once

#include <string>

namespace gsp {

// Text helpers for names. Case folds a to z only, as the script's own
// upper-casing does; other bytes compare as they are.
char UpperChar(char c);
std::string UpperAscii(const std::string& text); // a to z only
bool SameTextAscii(const std::string& a, const std::string& b);

} // namespace gsp
