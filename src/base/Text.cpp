/*
 * Case helpers that change only the ASCII letters a to z, leaving every other byte as it stands. A
 * JPEG name needs ".jpg" (any case) after its last separator, so "a.jpeg" and "x.jpg\file" both
 * give false.
 */
#include "base/Text.h"

namespace gsp {

char UpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        c = UpperChar(c);
    }
    return out;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperChar(a[i]) != UpperChar(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsJpegName(const std::string& name) {
    const std::size_t dot = name.find_last_of(".\\/:");
    if (dot == std::string::npos || name[dot] != '.') {
        return false;
    }
    return SameTextAscii(name.substr(dot), ".JPG");
}

} // namespace gsp
