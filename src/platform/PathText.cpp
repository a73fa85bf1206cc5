/*
 * Pure string helpers for Windows-form paths that never touch a file system. SplitPath cuts at
 * either slash, and PathComponents builds on it to drop empty, "." and ".." parts. The Extract
 * functions split only at the last "\" or ":", so "/" does not separate for them. MatchesWildcard
 * adds the Windows rules for "*.*" and dotless names on top of a case-insensitive matcher.
 */
#include "platform/PathText.h"

namespace gsp {

std::vector<std::string> SplitPath(const std::string& path) {
    // Starts with one empty part so each separator opens a new one: "a\\b" gives "a", "", "b", an
    // empty path gives one empty part, and a trailing slash gives a trailing empty part.
    std::vector<std::string> parts(1);
    for (char c : path) {
        if (c == '\\' || c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

std::vector<std::string> PathComponents(const std::string& path) {
    std::vector<std::string> parts;
    for (const std::string& part : SplitPath(path)) {
        if (part.empty() || part == ".") {
            continue;
        }
        // A ".." with nothing before it is dropped, so "\a\..\..\b\.\c" gives "b", "c".
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(part);
    }
    return parts;
}

namespace {

bool Match(const char* n, const char* p) {
    // Iterative matcher with one backtrack point: linear in practice, never
    // exponential on patterns with many stars.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n != '\0') {
        if (*p == '*') {
            // Remembers the star and the name position so that a later mismatch retries with the
            // star swallowing one more character.
            star = p++;
            resume = n;
        } else if (*p == '?' || (*p != '\0' && UpperChar(*p) == UpperChar(*n))) {
            ++p;
            ++n;
        } else if (star != nullptr) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') {
        ++p;
    }
    return *p == '\0';
}

} // namespace

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") {
        return true;
    }
    if (Match(name.c_str(), pattern.c_str())) {
        return true;
    }
    // A name without a dot also matches a pattern ending in ".*" (FindFirstFile).
    if (name.find('.') == std::string::npos && pattern.size() >= 2 &&
        pattern.compare(pattern.size() - 2, 2, ".*") == 0) {
        // E.g. "README" against "READ*.*" is retried as "READ*", which matches.
        return Match(name.c_str(), pattern.substr(0, pattern.size() - 2).c_str());
    }
    return false;
}

std::string ExtractFilePath(const std::string& path) {
    const auto pos = path.find_last_of("\\:");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& path) {
    const auto pos = path.find_last_of("\\:");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string ExtractFileExt(const std::string& path) {
    const auto pos = path.find_last_of(".\\:");
    if (pos == std::string::npos || path[pos] != '.') {
        return {};
    }
    return path.substr(pos);
}

} // namespace gsp
