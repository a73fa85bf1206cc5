/*
 * Parses the numeric text of an INI entry for LOADFROMINI. Hexadecimal after "0x" takes at most 8
 * digits and keeps the bit pattern, so "0xFFFFFFFF" gives -1. Decimal accepts a sign and is capped
 * during the loop at 2147483648, so "-2147483648" fits but "2147483648" gives the default. A lone
 * "0x", a lone sign or any stray character also gives the default.
 */
#include "applications/commands/IniNumber.h"

#include "applications/LaunchText.h"

#include <cstdint>

namespace gsp {

std::int32_t ParseIniNumber(const std::string& text, std::int32_t defaultValue) {
    const std::string t = TrimControl(text);
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        if (t.size() > 10) {
            return defaultValue;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const char c = t[i];
            int digit = 0;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return defaultValue;
            }
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return static_cast<std::int32_t>(value);
    }
    const bool negative = !t.empty() && t[0] == '-';
    std::size_t i = !t.empty() && (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i >= t.size()) {
        return defaultValue;
    }
    std::int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') {
            return defaultValue;
        }
        value = value * 10 + (t[i] - '0');
        if (value > std::int64_t{INT32_MAX} + 1) {
            return defaultValue;
        }
    }
    value = negative ? -value : value;
    if (value > INT32_MAX) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace gsp
