#pragma once

#include <cstdint>
#include <string>

namespace gsp {

// The number an INI entry holds, as LOADFROMINI reads it: decimal with an
// optional sign, or hexadecimal after "0x" (the 32 bits as they stand), blanks
// around it allowed. Empty text, anything else, or a number that does not fit 32
// bits gives Default.
std::int32_t ParseIniNumber(const std::string& text, std::int32_t defaultValue);

} // namespace gsp
