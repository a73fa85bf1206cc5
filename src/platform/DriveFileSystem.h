#pragma once

#include "platform/DriveTable.h"
#include "platform/FileSystem.h"

namespace gsp {

// The file system of a platform whose drives are host folders (POSIX hosts and
// headless runs). Relative paths are taken from the current directory, which is a
// Windows-form path too.
class TDriveFileSystem : public IFileSystem {
public:
    TDriveTable& Drives() { return m_drives; }
    const TDriveTable& Drives() const { return m_drives; }

    // The full Windows-form path of a relative or rooted path.
    std::string FullPath(const std::string& path) const;

    std::vector<TDirEntry> FindFiles(const std::string& pattern) override;
    std::string ReadWholeFile(const std::string& path) override;
    std::string HostPath(const std::string& path) override;
    bool SetCurrentDirectory(const std::string& path) override;
    std::string CurrentDirectory() override { return m_currentDirectory; }
    // The type the drive table gives the letter's drive.
    TDriveType DriveType(const std::string& root) override;

private:
    TDriveTable m_drives;
    std::string m_currentDirectory = "C:\\";
};

} // namespace gsp
