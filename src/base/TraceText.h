#pragma once

#include <string>

namespace gsp {

// A text as the run's trace writes it: in double quotes, with \" and \\ escaped.
inline std::string QuoteTraceText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

} // namespace gsp
