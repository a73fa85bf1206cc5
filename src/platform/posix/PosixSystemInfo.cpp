#include "platform/posix/PosixSystemInfo.h"

#include "platform/OSError.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gsp {

namespace {

class TLockFileMutex : public INamedMutex {
public:
    explicit TLockFileMutex(int fd) : m_fd(fd) {}
    ~TLockFileMutex() override { close(m_fd); }
    TLockFileMutex(const TLockFileMutex&) = delete;
    TLockFileMutex& operator=(const TLockFileMutex&) = delete;

    bool TryWait() override { return flock(m_fd, LOCK_EX | LOCK_NB) == 0; }
    void Release() override { flock(m_fd, LOCK_UN); }

private:
    int m_fd;
};

// An unnamed mutex: no other process can open it, so only its creator ever waits
// on it, and the creator already owns it when it waits again.
class TPrivateMutex : public INamedMutex {
public:
    bool TryWait() override { return true; }
    void Release() override {}
};

// Longest lock file name kept as it is; NAME_MAX is 255 on every common file
// system, and a name of odd bytes triples in length when escaped.
constexpr std::size_t kMaxPlainLockName = 200;

// FNV-1a, 64 bits: stable across processes and builds, which std::hash is not.
std::uint64_t StableHash(const std::string& text) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3u;
    }
    return hash;
}

// Keeps a file name safe whatever the mutex name holds: letters, digits, "-" and
// "_" stay, every other byte becomes %XX. A result too long for a file name is cut
// and ends in "~" and a hash of the whole name ("~" never appears otherwise).
std::string LockFileName(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() > kMaxPlainLockName) {
        // Too long for a file name: keep a readable head and tell names apart by a
        // hash of the whole name.
        out.resize(kMaxPlainLockName - 17);
        std::uint64_t hash = StableHash(name);
        out += '~';
        for (int i = 0; i < 16; ++i, hash >>= 4) {
            out += hex[hash & 15];
        }
    }
    return out + ".lock";
}

} // namespace

std::uint32_t TPosixSystemInfo::TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::string TPosixSystemInfo::MutexFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base = (runtime != nullptr && runtime[0] == '/') ? runtime : "/tmp";
    return base + "/gsp-launcher-" + std::to_string(getuid());
}

std::unique_ptr<INamedMutex> TPosixSystemInfo::CreateNamedMutex(const std::string& name) {
    if (name.empty()) {
        return std::make_unique<TPrivateMutex>();
    }
    const std::string folder = MutexFolder();
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        throw EOSError(std::string("Cannot create the mutex folder: ") + std::strerror(errno));
    }
    const std::string path = folder + "/" + LockFileName(name);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        throw EOSError(std::string("Cannot create mutex \"") + name +
                       "\": " + std::strerror(errno));
    }
    return std::make_unique<TLockFileMutex>(fd);
}

namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : fallback;
}

std::string Home() {
    return EnvOr("HOME", "/");
}

std::string ConfigHome() {
    return EnvOr("XDG_CONFIG_HOME", Home() + "/.config");
}

std::string DataHome() {
    return EnvOr("XDG_DATA_HOME", Home() + "/.local/share");
}

std::string IfFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec) ? path : std::string();
}

} // namespace

std::string TPosixSystemInfo::ConfigFolder() {
    return ConfigHome() + "/wrenfold";
}

std::string TPosixSystemInfo::HostSpecialFolder(int kind) {
    switch (kind) {
    case 0:
        return ConfigFolder();
    case 3:
        return IfFolder(Home() + "/Desktop");
    case 6:
        return IfFolder(Home() + "/Documents");
    case 7:
    case 11:
        return DataHome() + "/applications";
    case 8:
        return "/usr/share/applications";
    case 14:
        return EnvOr("TMPDIR", "/tmp");
    case 15:
        return DataHome() + "/wrenfold/Program Files";
    case 16:
        return ConfigHome();
    case 17:
        return DataHome();
    default:
        return {};
    }
}

std::string TPosixSystemInfo::SpecialFolder(int kind) {
    const std::string host = HostSpecialFolder(kind);
    if (host.empty()) {
        return {};
    }
    std::string windows = m_drives.ToWindows(host);
    if (!windows.empty() && windows.back() != '\\') {
        windows += '\\';
    }
    return windows;
}

} // namespace gsp
