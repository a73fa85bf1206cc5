#pragma once

#include "platform/FileSystem.h"

namespace gsp {

// The Windows file system itself: Windows-form paths are the host's paths and are
// passed to the system unchanged.
class TWin32FileSystem : public IFileSystem {
public:
    // Every entry FindFirstFileA/FindNextFileA give, "." and ".." excepted.
    std::vector<TDirEntry> FindFiles(const std::string& pattern) override;
    std::string ReadWholeFile(const std::string& path) override;
    std::string HostPath(const std::string& path) override { return path; }
    bool SetCurrentDirectory(const std::string& path) override;
    std::string CurrentDirectory() override;
    TDriveType DriveType(const std::string& root) override;
};

} // namespace gsp
