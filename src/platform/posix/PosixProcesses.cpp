#include "platform/posix/PosixProcesses.h"

#include "base/Text.h"
#include "platform/CommandLineArgs.h"
#include "platform/PathText.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace gsp {

namespace {

class TPosixProcess : public IProcess {
public:
    explicit TPosixProcess(pid_t pid) : m_pid(pid) {}
    ~TPosixProcess() override {
        // Nobody waits any more: reap the child if it has already ended.
        // FIXME: one that is still running stays a zombie once it ends, until the
        // launcher exits; every caller waits today.
        if (!m_done) {
            int status = 0;
            ::waitpid(m_pid, &status, WNOHANG);
        }
    }
    TPosixProcess(const TPosixProcess&) = delete;
    TPosixProcess& operator=(const TPosixProcess&) = delete;

    std::uint32_t Wait() override {
        if (m_done) {
            return m_code;
        }
        int status = 0;
        pid_t got = 0;
        do {
            got = ::waitpid(m_pid, &status, 0);
        } while (got < 0 && errno == EINTR);
        m_done = true;
        if (got < 0) {
            m_code = 1;
        } else if (WIFEXITED(status)) {
            m_code = static_cast<std::uint32_t>(WEXITSTATUS(status));
        } else if (WIFSIGNALED(status)) {
            m_code = 128u + static_cast<std::uint32_t>(WTERMSIG(status)); // as shells report it
        }
        return m_code;
    }

private:
    pid_t m_pid;
    bool m_done = false;
    std::uint32_t m_code = 0;
};

// Starts Argv[0] with Argv in Folder (empty: the launcher's own). The child reports a
// failed chdir or exec through a close-on-exec pipe, so the start itself fails. A
// Detached program is started by an intermediate child that exits at once, so that
// no one needs to wait for it (no zombie is left); the result is then 0 on success.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& folder,
            bool detached = false) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return -1;
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        if (detached) {
            const pid_t grandchild = ::fork();
            if (grandchild != 0) {
                ::_exit(grandchild < 0 ? 127 : 0);
            }
        }
        int error = 0;
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            error = errno;
        } else {
            ::execv(args[0], args.data());
            error = errno;
        }
        [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return -1;
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(pipeFds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(pipeFds[0]);
    if (got > 0 || detached) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        const bool failed = got > 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        return failed ? -1 : 0;
    }
    return pid;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The first executable of that name on PATH, or empty.
std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return {};
    }
    const std::string dirs = path;
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (IsRegularFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool IsProgramExtension(const std::string& path) {
    const std::string ext = UpperAscii(ExtractFileExt(path));
    return ext == ".EXE" || ext == ".COM" || ext == ".BAT" || ext == ".CMD" || ext == ".MSI";
}

// A host program that the host itself runs: an ELF binary or a script with "#!".
bool IsNativeProgram(const std::string& host) {
    char head[4] = {};
    std::ifstream in(host, std::ios::binary);
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    return (got >= 4 && std::memcmp(head,
                                    "\x7F"
                                    "ELF",
                                    4) == 0) ||
           (got >= 2 && head[0] == '#' && head[1] == '!');
}

// The path Wine gives a host file: its Z: drive is the host's root.
std::string WinePath(const std::string& host) {
    std::string path = "Z:" + host;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The host command that runs a program file with Args (Windows-style, after the
// program's own name): the file itself when the host can run it, else a Windows
// program (.exe, .com, .bat, .cmd, .msi) through wine found on PATH. Empty when
// there is no way to run it.
std::vector<std::string> ProgramCommand(const std::string& host, std::vector<std::string> args) {
    std::vector<std::string> argv;
    if (IsNativeProgram(host) || !IsProgramExtension(host)) {
        argv.push_back(host);
    } else {
        const std::string wine = FindOnPath("wine");
        if (wine.empty()) {
            return {};
        }
        const std::string ext = UpperAscii(ExtractFileExt(host));
        if (ext == ".MSI") {
            argv = {wine, "msiexec", "/i", WinePath(host)};
        } else if (ext == ".BAT" || ext == ".CMD") {
            argv = {wine, "cmd", "/c", WinePath(host)};
        } else {
            argv = {wine, host};
        }
    }
    argv.insert(argv.end(), std::make_move_iterator(args.begin()),
                std::make_move_iterator(args.end()));
    return argv;
}

} // namespace

std::unique_ptr<IProcess> TPosixProcesses::Start(const std::string& program,
                                                 const std::string& commandLine,
                                                 const std::string& workingFolder) {
    const std::string host = program.empty() ? std::string() : m_files.HostPath(program);
    if (host.empty() || !IsRegularFile(host)) {
        return nullptr;
    }
    std::string folder;
    if (!workingFolder.empty()) {
        folder = m_files.HostPath(workingFolder);
        if (folder.empty()) {
            return nullptr;
        }
    } else {
        folder = m_files.HostPath(m_files.CurrentDirectory());
    }
    std::vector<std::string> args = SplitCommandLine(commandLine);
    if (!args.empty()) {
        args.erase(args.begin()); // the program's own name: the host path stands for it
    }
    const std::vector<std::string> argv = ProgramCommand(host, std::move(args));
    if (argv.empty()) {
        return nullptr;
    }
    const pid_t pid = Spawn(argv, folder);
    if (pid < 0) {
        return nullptr;
    }
    return std::make_unique<TPosixProcess>(pid);
}

int TPosixProcesses::ShellExecute(const std::string& verb, const std::string& file,
                                  const std::string& parameters, const std::string& directory,
                                  int /*show*/) {
    constexpr int Success = 42;
    constexpr int FileNotFound = 2;
    constexpr int NoAssociation = 31;
    if (!SameTextAscii(verb, "open") && !verb.empty()) {
        return NoAssociation;
    }
    const bool web = file.find("://") != std::string::npos;
    std::string target = file;
    if (!web) {
        target = file.empty() ? std::string() : m_files.HostPath(file);
        struct stat info {};
        if (target.empty() || ::stat(target.c_str(), &info) != 0) {
            return FileNotFound;
        }
        // A program is started, as the shell would, with the parameters.
        if (S_ISREG(info.st_mode) && IsProgramExtension(file)) {
            std::string line = "\"" + file + "\"";
            if (!parameters.empty()) {
                line += " " + parameters;
            }
            std::vector<std::string> args = SplitCommandLine(line);
            if (!args.empty()) {
                args.erase(args.begin());
            }
            const std::vector<std::string> argv = ProgramCommand(target, std::move(args));
            if (argv.empty()) {
                return NoAssociation;
            }
            const std::string folder =
                directory.empty() ? std::string() : m_files.HostPath(directory);
            return Spawn(argv, folder, true) == 0 ? Success : NoAssociation;
        }
    }
    std::vector<std::string> argv;
    if (const std::string xdg = FindOnPath("xdg-open"); !xdg.empty()) {
        argv = {xdg, target};
    } else if (const std::string gio = FindOnPath("gio"); !gio.empty()) {
        argv = {gio, "open", target};
    } else {
        return NoAssociation;
    }
    const std::string folder = directory.empty() ? std::string() : m_files.HostPath(directory);
    const pid_t pid = Spawn(argv, folder);
    if (pid < 0) {
        return NoAssociation;
    }
    TPosixProcess opener(pid);
    const std::uint32_t code = opener.Wait();
    if (code == 0) {
        return Success;
    }
    return code == 2 ? FileNotFound : NoAssociation; // xdg-open: 2 file missing
}

} // namespace gsp
