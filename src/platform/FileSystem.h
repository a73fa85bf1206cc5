#pragma once

#include "platform/DriveTable.h"

#include <string>
#include <vector>

namespace gsp {

struct TDirEntry {
    std::string Name;
    bool IsDirectory = false;
    // A link to elsewhere (symbolic link, junction): walking into a linked folder
    // can loop, so tree walks do not follow it.
    bool IsLink = false;
};

// Files and folders. Paths are Windows-form paths (drive letter, colon,
// backslashes); a backend maps them to its own file system. Relative paths are
// taken from the current directory, which is a Windows-form path too.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    // The entries matching a pattern whose last component may hold * and ?, in
    // the order the file system gives them (FindFirstFile/FindNextFile); the
    // drive-table file systems list by name without regard to case, as NTFS does.
    virtual std::vector<TDirEntry> FindFiles(const std::string& pattern) = 0;
    // Reads a whole file; throws EFileError naming the file when it cannot.
    virtual std::string ReadWholeFile(const std::string& path) = 0;
    // The host path for a Windows-form path; empty when it names no mapped drive.
    virtual std::string HostPath(const std::string& path) = 0;
    virtual bool SetCurrentDirectory(const std::string& path) = 0;
    virtual std::string CurrentDirectory() = 0;
    // GetDriveType of a root ("D:\" or "D:"): NoDrive when no such drive exists or
    // the text is not a drive's root.
    virtual TDriveType DriveType(const std::string& root) = 0;
};

} // namespace gsp
