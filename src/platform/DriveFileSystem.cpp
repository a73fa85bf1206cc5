/*
 * Resolves Windows paths against a current directory and maps them to host paths through the drive
 * table, then lists, reads and classifies files there. FullPath makes any path a drive path,
 * ToHost maps it to the host with empty meaning unmapped, and the current directory holds only
 * normalized paths of existing host folders.
 */
#include "platform/DriveFileSystem.h"

#include "base/Exception.h"
#include "platform/PathText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace gsp {

namespace fs = std::filesystem;

namespace {

// "X:\a\.\b\..\c\" becomes "X:\a\c", as the system keeps a current directory.
std::string NormalPath(const std::string& full) {
    const std::vector<std::string> parts = PathComponents(full.substr(2));
    std::string out = full.substr(0, 2);
    for (const std::string& part : parts) {
        out += '\\';
        out += part;
    }
    // A bare drive part such as "C:\" gives no components and keeps its root backslash.
    return parts.empty() ? out + '\\' : out;
}

} // namespace

std::string TDriveFileSystem::FullPath(const std::string& path) const {
    if (path.size() >= 2 && path[1] == ':') {
        return path;
    }
    if (!path.empty() && (path[0] == '\\' || path[0] == '/')) {
        // A rooted path takes the current drive: current "C:\G" and "\x" give "C:\x".
        return m_currentDirectory.substr(0, 2) + path;
    }
    std::string base = m_currentDirectory;
    // Example: current "C:\G" and "a.txt" give "C:\G\a.txt"; a root "C:\" already ends in a
    // backslash.
    if (base.empty() || base.back() != '\\') {
        base += '\\';
    }
    return base + path;
}

std::string TDriveFileSystem::HostPath(const std::string& path) {
    return m_drives.ToHost(FullPath(path));
}

std::vector<TDirEntry> TDriveFileSystem::FindFiles(const std::string& pattern) {
    std::vector<TDirEntry> found;
    const std::string full = FullPath(pattern);
    const std::string namePattern = ExtractFileName(full);
    const std::string hostDir = m_drives.ToHost(ExtractFilePath(full));
    // An unmapped folder, or a pattern ending in a backslash, lists nothing.
    if (hostDir.empty() || namePattern.empty()) {
        return found;
    }
    const bool wild = namePattern.find_first_of("*?") != std::string::npos;
    std::error_code ec;
    // Without wildcards the name is looked up directly and at most one entry comes back, named by
    // the last part of the host path.
    if (!wild) {
        const std::string host = m_drives.ToHost(full);
        const auto status = fs::status(host, ec);
        if (!ec && fs::exists(status)) {
            found.push_back({fs::path(host).filename().string(), fs::is_directory(status),
                             fs::is_symlink(fs::symlink_status(host, ec))});
        }
        return found;
    }
    for (fs::directory_iterator it(hostDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (MatchesWildcard(name, namePattern)) {
            std::error_code dirError;
            std::error_code linkError;
            // Errors of these two checks are dropped, and the entry is then reported as neither
            // folder nor link.
            found.push_back({name, it->is_directory(dirError), it->is_symlink(linkError)});
        }
    }
    // The host lists a folder in an order of its own (hash order on ext4), which
    // would make "the first match" differ between machines. NTFS and CD file
    // systems list by name without regard to case; do the same.
    // Compared in place: a folder of thousands of entries sorts without copying names.
    std::sort(found.begin(), found.end(), [](const TDirEntry& a, const TDirEntry& b) {
        const std::size_t n = std::min(a.Name.size(), b.Name.size());
        for (std::size_t i = 0; i < n; ++i) {
            const auto ca = static_cast<unsigned char>(UpperChar(a.Name[i]));
            const auto cb = static_cast<unsigned char>(UpperChar(b.Name[i]));
            if (ca != cb) {
                return ca < cb;
            }
        }
        // Names equal without case are ordered by length and then by their bytes, so the order is
        // total: "AB" comes before "ab" and "ab" before "abc".
        return a.Name.size() != b.Name.size() ? a.Name.size() < b.Name.size() : a.Name < b.Name;
    });
    return found;
}

std::string TDriveFileSystem::ReadWholeFile(const std::string& path) {
    const std::string host = HostPath(path);
    std::error_code ec;
    // A missing file, a folder or an unmapped drive all give the not-found message; a file that
    // exists but cannot be opened gives access denied.
    if (host.empty() || !fs::is_regular_file(host, ec)) {
        throw EFileError("Cannot open file \"" + path +
                         "\". The system cannot find the file specified");
    }
    std::ifstream in(host, std::ios::binary);
    if (!in) {
        throw EFileError("Cannot open file \"" + path + "\". Access is denied");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw EFileError("Cannot read file \"" + path + "\"");
    }
    return std::move(text).str();
}

TDriveType TDriveFileSystem::DriveType(const std::string& root) {
    const bool drivePart =
        root.size() >= 2 && root[1] == ':' && std::isalpha(static_cast<unsigned char>(root[0]));
    // Accepted roots are "C:" and "C:\" in either case; "C:\x" or "1:" is no drive.
    if (!drivePart || root.size() > 3 || (root.size() == 3 && root[2] != '\\')) {
        return TDriveType::NoDrive;
    }
    const TDriveTable::Drive* drive = m_drives.Find(root[0]);
    return drive != nullptr ? drive->Type : TDriveType::NoDrive;
}

bool TDriveFileSystem::SetCurrentDirectory(const std::string& path) {
    const std::string full = FullPath(path);
    const std::string host = m_drives.ToHost(full);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(host, ec)) {
        return false;
    }
    // Only an existing host folder is stored, so a failed change keeps the old current directory.
    m_currentDirectory = NormalPath(full);
    return true;
}

} // namespace gsp
