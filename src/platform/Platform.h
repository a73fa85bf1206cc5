#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gsp {

struct TDirEntry {
    std::string Name;
    bool IsDirectory = false;
};

// A named mutex of the system, not initially owned.
class INamedMutex {
public:
    virtual ~INamedMutex() = default;
    // Takes ownership without waiting; true also when the previous holder died.
    virtual bool TryWait() = 0;
    virtual void Release() = 0;
};

// The operating-system services the core uses. Paths are Windows-form paths
// (drive letter, colon, backslashes); a backend maps them to its own file system.
// One platform is active at a time (SetPlatform); the core reaches it through
// Platform().
class IPlatform {
public:
    virtual ~IPlatform() = default;

    // The system's 32-bit millisecond tick counter; it wraps every 2^32 ms.
    virtual std::uint32_t TickCount() = 0;

    // Creates (or opens) the named mutex. Throws EOSError when that fails.
    virtual std::unique_ptr<INamedMutex> CreateNamedMutex(const std::string& name) = 0;

    // The entries matching a pattern whose last component may hold * and ?, in
    // the order the file system gives them (FindFirstFile/FindNextFile); the
    // drive platforms list by name without regard to case, as NTFS does.
    virtual std::vector<TDirEntry> FindFiles(const std::string& pattern) = 0;
    // Reads a whole file; throws EFileError naming the file when it cannot.
    virtual std::string ReadWholeFile(const std::string& path) = 0;
    // The host path for a Windows-form path; empty when it names no mapped drive.
    virtual std::string HostPath(const std::string& path) = 0;
    virtual bool SetCurrentDirectory(const std::string& path) = 0;
    virtual std::string CurrentDirectory() = 0;
};

IPlatform& Platform();
// The platform is not owned. Passing null restores the default (the host's own).
void SetPlatform(IPlatform* platform);

// True when the path (wildcards allowed) matches something whose first match is
// not a folder.
bool FileExistsNotFolder(const std::string& path);

} // namespace gsp
