/*
 * Answers system questions through Windows calls: the tick counter, named mutexes, special
 * folders, the version and the error mode. Kinds 0, 1 and 14 come from the directory queries and
 * the other kinds from the shell through kShellFolders; each path ends in a backslash, or is empty
 * when unknown. A failure to create a mutex throws EOSError with the system's message.
 */
#include "platform/win32/Win32SystemInfo.h"

#include "platform/OSError.h"

#include <windows.h>

#include <shlobj.h>

#include <array>

namespace gsp {

namespace {

class TWin32Mutex : public INamedMutex {
public:
    explicit TWin32Mutex(HANDLE handle) : m_handle(handle) {}
    ~TWin32Mutex() override { ::CloseHandle(m_handle); }
    TWin32Mutex(const TWin32Mutex&) = delete;
    TWin32Mutex& operator=(const TWin32Mutex&) = delete;

    // A zero timeout makes this a poll. An abandoned mutex, one whose owning thread ended while
    // holding it, also passes ownership to the caller and counts as acquired.
    bool TryWait() override {
        const DWORD result = ::WaitForSingleObject(m_handle, 0);
        return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
    void Release() override { ::ReleaseMutex(m_handle); }

private:
    HANDLE m_handle;
};

std::string SystemErrorText(DWORD error) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 && text != nullptr ? std::string(text, length)
                                                        : "error " + std::to_string(error);
    ::LocalFree(text);
    // System messages end in a line break, which is trimmed.
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n')) {
        message.pop_back();
    }
    return message;
}

std::string WithBackslash(std::string path) {
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    return path;
}

// A directory query that tells the length it needs when the buffer is too small.
template <typename Query> std::string AskTwice(Query query) {
    // The first call returns the size it needs including the null, and success returns the length
    // without it, so got must be below needed; otherwise the value changed between the two calls.
    const UINT needed = query(nullptr, 0);
    if (needed == 0) {
        return {};
    }
    std::string path(needed, '\0');
    const UINT got = query(path.data(), needed);
    if (got == 0 || got >= needed) {
        return {};
    }
    path.resize(got);
    return WithBackslash(path);
}

// The shell folders of kinds 2 to 18 (14 is the temporary folder).
constexpr std::array<int, 19> kShellFolders = {
    -1,   -1,   0x25, 0x00, 0x14, 0x13, 0x05, 0x02, 0x17, 0x08,
    0x09, 0x0B, 0x07, 0x15, -1,   0x26, 0x1A, 0x1C, 0x23,
};

std::string ShellFolder(int csidl) {
    LPITEMIDLIST items = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(nullptr, csidl, &items)) || items == nullptr) {
        return {};
    }
    std::array<char, MAX_PATH> path{};
    const bool ok = ::SHGetPathFromIDListA(items, path.data()) != FALSE;
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(::SHGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(items);
        allocator->Release();
    }
    return ok ? WithBackslash(path.data()) : std::string();
}

} // namespace

std::uint32_t TWin32SystemInfo::TickCount() {
    return ::GetTickCount();
}

std::unique_ptr<INamedMutex> TWin32SystemInfo::CreateNamedMutex(const std::string& name) {
    // FALSE makes the mutex start unowned, so TryWait must still be called to own it; an empty
    // name makes an unnamed mutex that no other process can open.
    HANDLE handle = ::CreateMutexA(nullptr, FALSE, name.empty() ? nullptr : name.c_str());
    if (handle == nullptr) {
        throw EOSError(SystemErrorText(::GetLastError()));
    }
    return std::make_unique<TWin32Mutex>(handle);
}

std::string TWin32SystemInfo::SpecialFolder(int kind) {
    switch (kind) {
    case 0:
        return AskTwice(
            [](char* buffer, UINT size) { return ::GetWindowsDirectoryA(buffer, size); });
    case 1:
        return AskTwice(
            [](char* buffer, UINT size) { return ::GetSystemDirectoryA(buffer, size); });
    case 14:
        return AskTwice([](char* buffer, UINT size) {
            // GetTempPathA takes its size first, so the lambda swaps the arguments into the order
            // AskTwice uses.
            return static_cast<UINT>(::GetTempPathA(size, buffer));
        });
    default:
        if (kind < 0 || kind >= static_cast<int>(kShellFolders.size())) {
            return {};
        }
        // The -1 entries are never reached, because kinds 0, 1 and 14 are answered in the switch.
        return ShellFolder(kShellFolders[static_cast<std::size_t>(kind)]);
    }
}

TOsVersion TWin32SystemInfo::Version() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // The version the system reports to this program (its manifest names the
    // systems it knows), which is what a script compares against.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExA(&info)) {
        // A failed query gives an all-zero version.
        return {};
    }
#pragma GCC diagnostic pop
    return {info.dwMajorVersion, info.dwMinorVersion, info.dwPlatformId};
}

void TWin32SystemInfo::SetErrorMode(std::uint32_t mode) {
    ::SetErrorMode(mode);
}

} // namespace gsp
