/*
 * Answers shortcut queries by reading .lnk files through an IFileSystem and parsing them with
 * ParseShellLink. ReadLink reads and parses the file afresh for each call of Target, Arguments or
 * WorkingDirectory. Any refusal, or any thrown Exception, becomes an empty answer. With resolve
 * set, Target checks the stored target and then the stored relative path under the shortcut's
 * folder, and returns the first one that exists.
 */
#include "platform/LnkShortcuts.h"

#include "base/Exception.h"
#include "platform/PathText.h"
#include "platform/ShellLink.h"

#include <filesystem>

namespace gsp {

namespace {

// Shortcut files are a few kilobytes; anything far larger is not one.
constexpr std::size_t MaxShortcutBytes = 1 << 20;

std::optional<TShellLinkData> ReadLink(IFileSystem& files, const std::string& path) {
    // A wildcard would make FindFiles match a pattern instead of one file, so such names are
    // refused.
    if (path.find_first_of("*?") != std::string::npos) {
        return std::nullopt;
    }
    try {
        const auto found = files.FindFiles(path);
        // FindFiles on the exact path tells whether the path exists and whether it is a file; a
        // folder is not a shortcut.
        if (found.empty() || found.front().IsDirectory) {
            return std::nullopt;
        }
        // Check the size before reading, so a huge file is never loaded.
        const std::string host = files.HostPath(path);
        std::error_code ec;
        // The early check runs only when the path maps to a host file whose size can be read;
        // otherwise the read goes ahead and the length is checked afterwards.
        if (!host.empty() && std::filesystem::file_size(host, ec) > MaxShortcutBytes && !ec) {
            return std::nullopt;
        }
        const std::string bytes = files.ReadWholeFile(path);
        if (bytes.size() > MaxShortcutBytes) {
            return std::nullopt;
        }
        return ParseShellLink(bytes);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

bool Exists(IFileSystem& files, const std::string& path) {
    if (path.empty() || path.find_first_of("*?") != std::string::npos) {
        return false;
    }
    return !files.FindFiles(path).empty();
}

} // namespace

std::string TLnkShortcuts::Target(const std::string& shortcutPath, bool resolve) {
    const auto link = ReadLink(m_files, shortcutPath);
    if (!link) {
        return {};
    }
    // Target comes from the parsed link data itself, and without resolve it is returned whether or
    // not it exists.
    const std::string stored = link->Target();
    if (!resolve) {
        return stored;
    }
    // Resolving finds a target that still exists: the stored path, else the path
    // relative to the shortcut's own folder (a disc or folder that moved as a whole).
    if (Exists(m_files, stored)) {
        return stored;
    }
    if (!link->RelativePath.empty()) {
        const std::string folder = ExtractFilePath(shortcutPath);
        const std::string candidate = folder + link->RelativePath;
        if (Exists(m_files, candidate)) {
            std::string full = candidate;
            // A candidate without a drive prefix, which comes from a shortcut path given relative,
            // is placed under the current directory, which gets a trailing backslash when it lacks
            // one.
            if (candidate.size() < 2 || candidate[1] != ':') {
                std::string base = m_files.CurrentDirectory();
                if (!base.empty() && base.back() != '\\') {
                    base += '\\';
                }
                full = base + candidate;
            }
            // The part after the drive prefix is split by PathComponents and joined again with
            // single backslashes, giving the "X:\part\part" form.
            const std::vector<std::string> parts = PathComponents(full.substr(2));
            std::string normal = full.substr(0, 2);
            for (const std::string& part : parts) {
                normal += "\\" + part;
            }
            return normal;
        }
    }
    return {};
}

std::string TLnkShortcuts::Arguments(const std::string& shortcutPath) {
    const auto link = ReadLink(m_files, shortcutPath);
    return link ? link->Arguments : std::string();
}

std::string TLnkShortcuts::WorkingDirectory(const std::string& shortcutPath) {
    const auto link = ReadLink(m_files, shortcutPath);
    return link ? link->WorkingDirectory : std::string();
}

} // namespace gsp
