/*
 * Parses and edits INI text in memory, line by line, with no file access. LineAt cuts the text
 * into lines ending in LF with an optional CR, and ParseLine classifies each line as a section
 * header, an entry or other. IniLookup and IniEdit both walk those lines from after any byte-order
 * mark, tracking whether they are inside the first section of the wanted name. Parsed names and
 * values are string_views into the caller's text, so that text must outlive each parse.
 */
#include "platform/IniText.h"

#include "base/Text.h"

namespace gsp {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// One line of the text: [Start, End) is its content without the line end; Next is
// where the following line starts.
struct TLine {
    std::size_t Start = 0;
    std::size_t End = 0;
    std::size_t Next = 0;
};

TLine LineAt(std::string_view text, std::size_t start) {
    std::size_t newline = text.find('\n', start);
    TLine line;
    line.Start = start;
    if (newline == std::string_view::npos) {
        line.End = text.size();
        line.Next = text.size();
    } else {
        line.End = newline;
        line.Next = newline + 1;
    }
    // A CR just before the LF, or at the text's end, is dropped so CRLF and LF files parse alike;
    // Next still points past the LF.
    if (line.End > line.Start && text[line.End - 1] == '\r') {
        --line.End;
    }
    return line;
}

enum class TLineKind { Other, Section, Entry };

struct TParsedLine {
    TLineKind Kind = TLineKind::Other;
    std::string_view Name;  // section name or key
    std::string_view Value; // entry value, trimmed, quotes kept
};

TParsedLine ParseLine(std::string_view content) {
    TParsedLine parsed;
    const std::string_view trimmed = Trim(content);
    if (trimmed.empty() || trimmed.front() == ';') {
        return parsed;
    }
    if (trimmed.front() == '[') {
        std::string_view name = trimmed.substr(1);
        // rfind takes the last "]", so "[a]b]" names section "a]b"; without any "]", "[abc" names
        // "abc".
        const std::size_t close = name.rfind(']');
        if (close != std::string_view::npos) {
            name = name.substr(0, close);
        }
        parsed.Kind = TLineKind::Section;
        parsed.Name = Trim(name);
        return parsed;
    }
    // find takes the first "=", so "k=a=b" gives key "k" and value "a=b".
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return parsed;
    }
    parsed.Kind = TLineKind::Entry;
    parsed.Name = Trim(trimmed.substr(0, equals));
    parsed.Value = Trim(trimmed.substr(equals + 1));
    return parsed;
}

std::string ValueText(std::string_view value) {
    // Text from the NUL on is cut off and the rest trimmed again.
    const std::size_t nul = value.find('\0');
    if (nul != std::string_view::npos) {
        value = Trim(value.substr(0, nul));
    }
    // Quotes go only when both ends hold the same quote character; a value opening with a double
    // quote and closing with a single one is kept as written.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Where the first line starts: after a UTF-8 byte-order mark, which editors put
// at the start of files saved as UTF-8.
std::size_t FirstLine(std::string_view text) {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

} // namespace

std::optional<std::string> IniLookup(std::string_view text, std::string_view section,
                                     std::string_view key) {
    bool inSection = false;
    for (std::size_t pos = FirstLine(text); pos < text.size();) {
        const TLine line = LineAt(text, pos);
        pos = line.Next;
        const TParsedLine parsed = ParseLine(text.substr(line.Start, line.End - line.Start));
        if (parsed.Kind == TLineKind::Section) {
            if (inSection) {
                return std::nullopt; // only the first section of the name counts
            }
            // Entries before the first header belong to no section and are skipped, since
            // inSection starts false.
            inSection = SameTextAscii(parsed.Name, section);
        } else if (inSection && parsed.Kind == TLineKind::Entry &&
                   SameTextAscii(parsed.Name, key)) {
            return ValueText(parsed.Value);
        }
    }
    return std::nullopt;
}

bool IniWritable(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view trimmedKey = Trim(key);
    const std::string_view trimmedSection = Trim(section);
    // Blank-only names are refused after trimming, while line breaks and NUL are looked for in the
    // raw text; a key starting with "[" or ";" would be read back as a header or a comment.
    return !trimmedSection.empty() && !trimmedKey.empty() && !HasLineBreakOrNul(section) &&
           !HasLineBreakOrNul(key) && !HasLineBreakOrNul(value) &&
           section.find(']') == std::string_view::npos && key.find('=') == std::string_view::npos &&
           trimmedKey.front() != '[' && trimmedKey.front() != ';';
}

std::string IniEdit(std::string_view text, std::string_view section, std::string_view key,
                    std::string_view value) {
    // Only the key is trimmed; the value is written as given, so IniLookup later reads it back
    // trimmed and without matching outer quotes.
    const std::string entry = std::string(Trim(key)) + "=" + std::string(value);
    bool inSection = false;
    // Still npos after the loop when the section was not found; otherwise it points just past the
    // header or the latest entry, so trailing comments or blank lines of the section end up after
    // a new key.
    std::size_t insertAt = std::string_view::npos; // after the section's last entry
    for (std::size_t pos = FirstLine(text); pos < text.size();) {
        const TLine line = LineAt(text, pos);
        pos = line.Next;
        const TParsedLine parsed = ParseLine(text.substr(line.Start, line.End - line.Start));
        if (parsed.Kind == TLineKind::Section) {
            // A second header after the wanted section ends the search, so edits touch only the
            // first section of that name.
            if (inSection) {
                break;
            }
            inSection = SameTextAscii(parsed.Name, section);
            if (inSection) {
                insertAt = line.Next;
            }
        } else if (inSection && parsed.Kind == TLineKind::Entry) {
            if (SameTextAscii(parsed.Name, key)) {
                std::string out;
                out.reserve(text.size() + entry.size());
                // The key keeps the spelling the file gives it.
                out.append(text.substr(0, line.Start));
                // Only the content [Start, End) is replaced and the original line end is kept, so
                // "Key = 1\r\n" set to 2 becomes "Key=2\r\n".
                out.append(parsed.Name).append("=").append(value);
                out.append(text.substr(line.End));
                return out;
            }
            insertAt = line.Next;
        }
    }
    std::string out;
    out.reserve(text.size() + entry.size() + section.size() + 8);
    if (insertAt == std::string_view::npos) {
        out.append(text);
        // A text that does not end in LF gets a line end so the new header starts its own line; an
        // empty text gets none.
        if (!out.empty() && out.back() != '\n') {
            out.append("\r\n");
        }
        out.append("[").append(Trim(section)).append("]\r\n").append(entry).append("\r\n");
        return out;
    }
    out.append(text.substr(0, insertAt));
    if (insertAt > 0 && text[insertAt - 1] != '\n') {
        out.append("\r\n"); // the section's last line had no line end
    }
    out.append(entry).append("\r\n");
    out.append(text.substr(insertAt));
    return out;
}

} // namespace gsp
