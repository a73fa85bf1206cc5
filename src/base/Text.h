#pragma once

#include <string>
#include <string_view>

namespace gsp {

// Text helpers for names. Case folds a to z only, as the script's own
// upper-casing does; other bytes compare as they are.
char UpperChar(char c);
std::string UpperAscii(const std::string& text); // a to z only
bool SameTextAscii(std::string_view a, std::string_view b);
// True when the last extension of the name's last component, upper-cased, is
// ".JPG": such files and compound-file members are decoded as JPEG, all others as
// bitmaps. Components end at '\', '/' and at the ':' of a drive or a member.
bool IsJpegName(const std::string& name);

} // namespace gsp
