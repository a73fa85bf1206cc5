/*
 * Implements the script language's text helpers: trimming that strips only spaces, upper-casing
 * and searching that skip quoted literals, and a case-blind name comparison. The quote-aware
 * functions flip one flag at each double quote, so a doubled quote inside a literal flips it twice
 * and leaves it unchanged. Name comparison looks up every byte in a 256-entry folding table built
 * at compile time. CompareNames gives an ordering, and SameName tests only for equality.
 */
#include "interpreter/ScriptText.h"

#include <array>

namespace gsp {

// Trims the left side first. Text that is empty or holds only blanks gives an empty string.
std::string TrimBlanks(std::string_view text) {
    return TrimRightBlanks(TrimLeftBlanks(text));
}

std::string TrimLeftBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string TrimRightBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    // last + 1 keeps the final non-blank character: for "ab  " last is 1, so the result is the two
    // characters "ab".
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string UpperOutsideQuotes(std::string_view text, bool& unterminated) {
    std::string out(text);
    bool quoted = false;
    for (char& c : out) {
        // A quote character is copied unchanged and only flips the flag, so it is never
        // upper-cased or tested as a letter.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    // For the text X "ab the quote is still open at the end, so Unterminated is set and "ab" stays
    // in lower case.
    unterminated = quoted;
    return out;
}

std::size_t FindOutsideQuotes(std::string_view text, std::string_view needle) {
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && text.compare(i, needle.size(), needle) == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

namespace {

// Windows-1252 case folding: a to z, the accented small letters (not the
// division sign), s and z caron, oe, and y diaeresis fold to their capitals.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        int folded = c;
        if (c >= 'a' && c <= 'z') {
            folded = c - 'a' + 'A';
        } else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
            folded = c - 0x20;
        } else if (c == 0x9A || c == 0x9C || c == 0x9E) {
            folded = c - 0x10;
        } else if (c == 0xFF) {
            folded = 0x9F;
        }
        table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(folded);
    }
    return table;
}

// Both MakeFoldTable and kFold are constexpr, so the table exists before any comparison runs.
constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

} // namespace

unsigned char FoldCase(unsigned char c) {
    return kFold[c];
}

int CompareNames(std::string_view a, std::string_view b) {
    // Only the common prefix is compared byte by byte. For "abc" and "ABD", a and b fold to match,
    // then C is less than D, so the result is -1.
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    const auto* x = reinterpret_cast<const unsigned char*>(a.data());
    const auto* y = reinterpret_cast<const unsigned char*>(b.data());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char fx = kFold[x[i]];
        const unsigned char fy = kFold[y[i]];
        if (fx != fy) {
            return fx < fy ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    // When the prefixes match, the shorter name sorts first: "AB" against "abc" gives -1.
    return a.size() < b.size() ? -1 : 1;
}

bool SameName(std::string_view a, std::string_view b) {
    // The size test lets names of different length skip the loop. The result is the same as
    // CompareNames alone.
    return a.size() == b.size() && CompareNames(a, b) == 0;
}

} // namespace gsp
