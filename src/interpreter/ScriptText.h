#pragma once

#include <string>
#include <string_view>

namespace gsp {

// Text rules of the script language. Only the space (code 32) is a blank; case
// changes touch the letters a to z only; double quotes delimit literals.

std::string TrimBlanks(std::string_view text);
std::string TrimLeftBlanks(std::string_view text);
std::string TrimRightBlanks(std::string_view text);
// Upper-cases every a to z that stands outside double quotes. Unterminated is set
// when a quote is still open at the end.
std::string UpperOutsideQuotes(std::string_view text, bool& unterminated);
// Position of the first Needle outside double quotes, or npos.
std::size_t FindOutsideQuotes(std::string_view text, std::string_view needle);
// Name comparison of the registry: without regard to case, as the system's 8-bit
// code page compares (a to z and the accented letters of Windows-1252).
unsigned char FoldCase(unsigned char c);
int CompareNames(std::string_view a, std::string_view b);
bool SameName(std::string_view a, std::string_view b);

} // namespace gsp
