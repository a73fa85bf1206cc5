#include "platform/win32/Win32IniFiles.h"

#include <windows.h>

namespace gsp {

namespace {

// A name with a folder part would let a script write outside the Windows folder.
bool IsBareName(const std::string& fileName) {
    return !fileName.empty() && fileName.find_first_of("\\/:") == std::string::npos &&
           fileName != "." && fileName != "..";
}

} // namespace

std::string TWin32IniFiles::ReadString(const std::string& fileName, const std::string& section,
                                       const std::string& key, const std::string& defaultValue) {
    if (!IsBareName(fileName)) {
        return defaultValue;
    }
    // The call cuts a value that does not fit and then returns size - 1: grow the
    // buffer until it fits, up to the 64 KB the system itself handles.
    for (DWORD size = 1024; size <= 65536; size *= 4) {
        std::string buffer(size, '\0');
        const DWORD got =
            ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(),
                                       buffer.data(), size, fileName.c_str());
        if (got < size - 1 || size == 65536) {
            buffer.resize(got);
            return buffer;
        }
    }
    return defaultValue;
}

bool TWin32IniFiles::WriteString(const std::string& fileName, const std::string& section,
                                 const std::string& key, const std::string& value) {
    if (!IsBareName(fileName)) {
        return false;
    }
    return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                        fileName.c_str()) != 0;
}

} // namespace gsp
