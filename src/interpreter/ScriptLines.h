#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gsp {

// The text of a loaded script, kept once, and where each of its lines starts. A
// line is a view into the text without its separator. Procedures share one
// instance, so a procedure that is still running keeps its lines when another
// script is loaded.
class TScriptLines {
public:
    // The largest text that can be indexed: line positions are 32-bit.
    static constexpr std::size_t kMaxTextSize = 0x7FFFFFFF;

    // Splits Text at CR LF, LF and CR (a CR directly followed by LF is one
    // separator); the text ends at its first NUL. A separator at the very end
    // starts no further line. Throws EFileError when the text, up to its first
    // NUL, is larger than kMaxTextSize.
    explicit TScriptLines(std::string text);

    std::int32_t Count() const { return static_cast<std::int32_t>(m_starts.size()) - 1; }
    // The line with 0-based Index; Index must be in 0 .. Count() - 1.
    std::string_view Line(std::int32_t index) const;

private:
    std::string m_text;
    // Count() + 1 positions: where each line starts (its separator included in the
    // span up to the next start), then the end of the text.
    std::vector<std::uint32_t> m_starts;
};

} // namespace gsp
