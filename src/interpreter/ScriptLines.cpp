/*
 * Splits script text once into line start positions, so any line can then be returned as a view
 * without copying. The constructor scans the text twice, counting separators first and recording
 * starts second; Line trims the separator from a span.
 */
#include "interpreter/ScriptLines.h"

#include "base/Exception.h"

#include <algorithm>

namespace gsp {

TScriptLines::TScriptLines(std::string text) : m_text(std::move(text)) {
    // find returns npos when there is no NUL, and min then keeps the whole text.
    m_text.resize(std::min(m_text.find('\0'), m_text.size()));
    if (m_text.size() > kMaxTextSize) {
        throw EFileError("The script is too large: " + std::to_string(m_text.size()) +
                         " bytes, at most " + std::to_string(kMaxTextSize) + " can be loaded");
    }
    m_text.shrink_to_fit();
    const std::size_t end = m_text.size();
    // Counted first, so that the positions take exactly the room they need.
    std::size_t separators = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = m_text[i];
        // A CR followed by LF is counted only at its LF, so "A\r\nB" has one separator.
        if (c == '\n' || (c == '\r' && (i + 1 == end || m_text[i + 1] != '\n'))) {
            ++separators;
        }
    }
    // Text that does not end in a separator needs a start for its last line; "A\r\nB" gives starts
    // 0, 3 and the end 4, so Count() is 2.
    const bool openLast = end > 0 && m_text[end - 1] != '\n' && m_text[end - 1] != '\r';
    m_starts.reserve(separators + (openLast ? 1 : 0) + 1);
    std::size_t start = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = m_text[i];
        if (c == '\n' || (c == '\r' && (i + 1 == end || m_text[i + 1] != '\n'))) {
            // The size check above keeps every position within 32 bits.
            m_starts.push_back(static_cast<std::uint32_t>(start));
            start = i + 1;
        }
    }
    if (openLast) {
        m_starts.push_back(static_cast<std::uint32_t>(start));
    }
    // The end position closes the last span, so Line(i) can always read m_starts[i + 1].
    m_starts.push_back(static_cast<std::uint32_t>(end));
}

std::string_view TScriptLines::Line(std::int32_t index) const {
    const auto i = static_cast<std::size_t>(index);
    std::string_view line(m_text.data() + m_starts[i], m_starts[i + 1] - m_starts[i]);
    // Each span but an unterminated last one ends in exactly one separator.
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    // Stripping CR after LF removes a CR LF pair, and also a lone CR separator.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace gsp
