/*
 * Replaces a file's contents in one step. The bytes go to a temporary file beside the target and
 * are flushed to disk, then the temporary is renamed over the target and the folder is flushed. On
 * any failure the temporary is removed and false is returned.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace gsp {

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A partial write continues from where it stopped; an interrupted call is retried.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool WriteFileAtomically(const std::string& hostPath, const std::string& bytes) {
    // The temporary stays in the target's folder, so the rename stays within one file system.
    std::string temp = hostPath + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    // Keep the permissions of the file being replaced, or the usual ones.
    struct stat old {};
    const mode_t mode = ::stat(hostPath.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Close runs even after a failure, so the descriptor is never left open.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), hostPath.c_str()) == 0) {
        // Make the rename itself durable.
        const int dir = ::open(FolderOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

} // namespace gsp
