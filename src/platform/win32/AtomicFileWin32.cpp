/*
 * Writes the bytes to a temporary file beside the target, flushes it, then renames it over the
 * target, so the target holds either the old content or the whole new content; on any failure the
 * temporary file is deleted and false is returned.
 */
#include "platform/AtomicFile.h"

#include <windows.h>

namespace gsp {

bool WriteFileAtomically(const std::string& hostPath, const std::string& bytes) {
    const std::string temp = hostPath + ".new" + std::to_string(::GetCurrentProcessId());
    HANDLE file = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        DWORD written = 0;
        // WriteFile takes a DWORD length, so at most 256 MiB goes in each call.
        const std::size_t chunk =
            bytes.size() - done > 0x10000000 ? 0x10000000 : bytes.size() - done;
        ok = ::WriteFile(file, bytes.data() + done, static_cast<DWORD>(chunk), &written, nullptr) !=
                 0 &&
             written > 0;
        done += written;
    }
    ok = ok && ::FlushFileBuffers(file) != 0;
    // CloseHandle is called first so the handle is closed even after a failed write.
    ok = (::CloseHandle(file) != 0) && ok;
    if (ok && ::MoveFileExA(temp.c_str(), hostPath.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return true;
    }
    ::DeleteFileA(temp.c_str());
    return false;
}

} // namespace gsp
