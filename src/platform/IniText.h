#pragma once

// The text of an INI file, read and edited the way the system's private-profile
// functions do, on a string (no file access here).
//
// - A line whose first non-blank character is "[" starts a section; its name runs
//   to the last "]" of the line, or to the end of the line when there is none.
// - Other lines with "=" are entries: the key is the text before the first "=",
//   the value the text after it; both are trimmed of blanks and tabs, and a value
//   enclosed in matching double or single quotes loses them.
// - Lines starting with ";" and lines without "=" are kept but never match.
// - Section and key names compare without regard to case (ASCII letters). Only the
//   first section of a name is looked at, and the first entry of a key in it wins.
// - A value ends at a NUL byte, as the system's C-string reading does.
// A UTF-8 byte-order mark at the start is skipped. Lines end in LF or CRLF; edits
// write CRLF. Bytes are kept as they are
// (Windows-1252 text).

#include <optional>
#include <string>
#include <string_view>

namespace gsp {

// The value of Key in Section, or nothing when the section or the key is missing.
std::optional<std::string> IniLookup(std::string_view text, std::string_view section,
                                     std::string_view key);

// Whether a write of these names and this value can be stored without changing
// the file's structure: names neither empty nor holding line ends or NUL, a key
// without "=" or a leading "[" or ";", a section without "]", a value without line
// ends or NUL.
bool IniWritable(std::string_view section, std::string_view key, std::string_view value);

// Text with Key in Section set to Value: the first entry of the key is replaced in
// place (its line is rewritten as "key=value", the key spelt as the file spells
// it); a missing key is added after the
// last entry of the section; a missing section is added at the end of the text.
// Every other byte of Text stays as it was. Callers check IniWritable first.
std::string IniEdit(std::string_view text, std::string_view section, std::string_view key,
                    std::string_view value);

} // namespace gsp
