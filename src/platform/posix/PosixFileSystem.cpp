/*
 * Each lookup refreshes the mounts first and then goes through the drive-table base, so a disc
 * that was inserted or removed shows at once. LauncherPath trims trailing slashes, turns the
 * folder into Windows form and, when only C: holds it, gives the folder a letter of its own.
 */
#include "platform/posix/PosixFileSystem.h"

namespace gsp {

std::vector<TDirEntry> TPosixFileSystem::FindFiles(const std::string& pattern) {
    m_mounts.Refresh();
    return TDriveFileSystem::FindFiles(pattern);
}

std::string TPosixFileSystem::ReadWholeFile(const std::string& path) {
    m_mounts.Refresh();
    return TDriveFileSystem::ReadWholeFile(path);
}

std::string TPosixFileSystem::HostPath(const std::string& path) {
    m_mounts.Refresh();
    return TDriveFileSystem::HostPath(path);
}

TDriveType TPosixFileSystem::DriveType(const std::string& root) {
    m_mounts.Refresh();
    return TDriveFileSystem::DriveType(root);
}

std::string TPosixFileSystem::LauncherPath(const std::string& hostFolder,
                                           const std::string& programName) {
    m_mounts.Refresh();
    std::string folder = hostFolder;
    // Stops at one character so that "/" itself stays.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    std::string windows = Drives().ToWindows(folder);
    // Only the root file system (C:) holds the folder: it becomes a drive itself.
    if (windows.empty() || windows[0] == 'C') {
        const char letter = m_mounts.AddFolderDrive(folder, m_mounts.TypeOf(folder));
        // When no letter is free, the C: form or the empty result is kept.
        windows = letter != 0 ? std::string(1, letter) + ":\\" : windows;
    }
    if (windows.empty()) {
        return programName;
    }
    // A subfolder form such as "D:\sub" needs the separator before the program name.
    if (windows.back() != '\\') {
        windows += '\\';
    }
    return windows + programName;
}

} // namespace gsp
