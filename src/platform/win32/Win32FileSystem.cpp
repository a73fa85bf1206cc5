/*
 * Passes Windows paths unchanged to the ANSI file calls, which list a folder pattern, read a whole
 * file into memory, get and set the current directory, and classify a drive from its root. A read
 * failure throws EFileError; the other methods report failure with an empty result or false.
 */
#include "platform/win32/Win32FileSystem.h"

#include "base/Exception.h"

#include <windows.h>
// The interface's own name, not the macro for SetCurrentDirectoryA.
#undef SetCurrentDirectory

#include <limits>

namespace gsp {

std::vector<TDirEntry> TWin32FileSystem::FindFiles(const std::string& pattern) {
    std::vector<TDirEntry> entries;
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA(pattern.c_str(), &data);
    // No match and a bad pattern both give an empty list.
    if (find == INVALID_HANDLE_VALUE) {
        return entries;
    }
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") {
            // Junctions and symbolic links are reparse points (Wine shows the host's
            // symbolic links so too): tree walks must not follow them, or a link to
            // a folder above would loop until the path limit.
            entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                               (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
        }
    } while (::FindNextFileA(find, &data));
    ::FindClose(find);
    return entries;
}

std::string TWin32FileSystem::ReadWholeFile(const std::string& path) {
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw EFileError("Cannot open file \"" + path + "\"");
    }
    LARGE_INTEGER size;
    std::string bytes;
    bool ok = ::GetFileSizeEx(file, &size) != 0 &&
              static_cast<unsigned long long>(size.QuadPart) <= std::numeric_limits<DWORD>::max();
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            DWORD got = 0;
            ok = ::ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done),
                            &got, nullptr) != 0 &&
                 got > 0;
            done += got;
        }
    }
    ::CloseHandle(file);
    if (!ok) {
        throw EFileError("Cannot read file \"" + path + "\"");
    }
    return bytes;
}

bool TWin32FileSystem::SetCurrentDirectory(const std::string& path) {
    return ::SetCurrentDirectoryA(path.c_str()) != 0;
}

std::string TWin32FileSystem::CurrentDirectory() {
    const DWORD needed = ::GetCurrentDirectoryA(0, nullptr);
    if (needed == 0) {
        return {};
    }
    std::string path(needed, '\0');
    const DWORD got = ::GetCurrentDirectoryA(needed, path.data());
    // With no buffer the call returns the size it needs including the terminating null, and the
    // second call returns the length without it: for example 4, then 3 for C:\. A got not below
    // needed means the directory grew between the two calls, and the result is then empty.
    path.resize(got < needed ? got : 0);
    return path;
}

TDriveType TWin32FileSystem::DriveType(const std::string& root) {
    // Only a drive's root is asked about; GetDriveTypeA would take any folder.
    const bool isRoot = (root.size() == 2 || (root.size() == 3 && root[2] == '\\')) &&
                        root[1] == ':' &&
                        ((root[0] >= 'A' && root[0] <= 'Z') || (root[0] >= 'a' && root[0] <= 'z'));
    if (!isRoot) {
        return TDriveType::NoDrive;
    }
    // Both "C:" and "C:\" get here and are asked about as "C:\"; a longer path such as "C:\x" has
    // already returned NoDrive.
    switch (::GetDriveTypeA((root.substr(0, 2) + "\\").c_str())) {
    case DRIVE_REMOVABLE:
        return TDriveType::Removable;
    case DRIVE_FIXED:
        return TDriveType::Fixed;
    case DRIVE_REMOTE:
        return TDriveType::Remote;
    case DRIVE_CDROM:
        return TDriveType::CdRom;
    case DRIVE_RAMDISK:
        return TDriveType::RamDisk;
    case DRIVE_NO_ROOT_DIR:
        return TDriveType::NoDrive;
    default:
        return TDriveType::Unknown;
    }
}

} // namespace gsp
