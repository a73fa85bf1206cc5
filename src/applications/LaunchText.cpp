#include "applications/LaunchText.h"

#include "base/Text.h"
#include "platform/PathText.h"

#include <array>
#include <string_view>
#include <vector>

namespace gsp {

std::string TrimControl(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string TrimUpper(const std::string& text) {
    return UpperAscii(TrimControl(text));
}

bool StartsWithText(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

std::string ExtractFileDrive(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':') {
        return path.substr(0, 2);
    }
    // "\\server\share\...": the part up to the separator after the share name.
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        const std::size_t server = path.find('\\', 2);
        if (server == std::string::npos || server == 2) {
            return {};
        }
        const std::size_t share = path.find('\\', server + 1);
        if (share == server + 1) {
            return {};
        }
        return path.substr(0, share);
    }
    return {};
}

std::string CombinePath(const std::string& folder, const std::string& relative) {
    std::string result = folder;
    if (!result.empty() && result.back() == '\\') {
        result.pop_back();
    }
    std::size_t start = 0;
    for (std::size_t slash = relative.find('\\'); slash != std::string::npos;
         slash = relative.find('\\', start)) {
        const std::string_view segment(relative.data() + start, slash - start);
        start = slash + 1;
        if (segment == ".") {
            continue;
        }
        if (segment == "..") {
            const std::size_t cut = result.rfind('\\');
            if (cut != std::string::npos) {
                result.erase(cut);
            }
            continue;
        }
        result += '\\';
        result += segment;
    }
    return result + '\\' + relative.substr(start);
}

namespace {

// A piece of the text being expanded; Done pieces came from a replacement.
struct TPiece {
    std::string Text;
    bool Done = false;
};

// Finds Needle in Text from Pos on without regard to the case of ASCII letters.
std::size_t FindText(const std::string& text, const std::string& upperNeedle, std::size_t pos) {
    if (upperNeedle.size() > text.size()) {
        return std::string::npos;
    }
    for (std::size_t i = pos; i + upperNeedle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < upperNeedle.size() && UpperChar(text[i + k]) == upperNeedle[k]) {
            ++k;
        }
        if (k == upperNeedle.size()) {
            return i;
        }
    }
    return std::string::npos;
}

} // namespace

std::string ExpandPlaceholders(const std::string& templateText, const std::string& programPath,
                               const std::string& launcherPath) {
    const std::array<std::pair<std::string, std::string>, 6> table = {{
        {"!!LAUNCHER DRIVE!!", ExtractFileDrive(launcherPath)},
        {"!!FILE TO RUN DRIVE!!", ExtractFileDrive(programPath)},
        {"!!LAUNCHER PATH!!", ExtractFilePath(launcherPath)},
        {"!!FILE TO RUN PATH!!", ExtractFilePath(programPath)},
        {"!!LAUNCHER EXE!!", launcherPath},
        {"!!FILE TO RUN EXE!!", programPath},
    }};
    if (templateText.find("!!") == std::string::npos) {
        return templateText;
    }
    // Replacing only ever splits the text that is left, so no placeholder earlier
    // in the list can appear again: handling the list in order, each placeholder
    // everywhere from left to right, gives the same text as rescanning from the top
    // after every replacement would, without ever looking into replaced text.
    std::vector<TPiece> pieces{{templateText, false}};
    for (const auto& [placeholder, value] : table) {
        std::vector<TPiece> next;
        next.reserve(pieces.size());
        for (TPiece& piece : pieces) {
            if (piece.Done) {
                next.push_back(std::move(piece));
                continue;
            }
            std::size_t from = 0;
            for (std::size_t at = FindText(piece.Text, placeholder, 0); at != std::string::npos;
                 at = FindText(piece.Text, placeholder, from)) {
                if (at > from) {
                    next.push_back({piece.Text.substr(from, at - from), false});
                }
                next.push_back({value, true});
                from = at + placeholder.size();
            }
            if (from < piece.Text.size()) {
                next.push_back({piece.Text.substr(from), false});
            }
        }
        pieces = std::move(next);
    }
    std::string result;
    for (const TPiece& piece : pieces) {
        result += piece.Text;
    }
    return result;
}

} // namespace gsp
