/*
 * Simulates process starts and shell calls against the drive-table file system; nothing runs. A
 * start succeeds when the named file exists and is a program, and its process ends at once with a
 * configured or zero code. Each outcome goes to the trace when a trace function is set. Exit codes
 * are keyed by a normalized absolute host path, so SetExitCode and Start agree however the path is
 * spelled.
 */
#include "platform/headless/HeadlessProcesses.h"

#include "base/Text.h"
#include "platform/EffectTraceLines.h"
#include "platform/PathText.h"

#include <filesystem>

namespace gsp {

namespace {

std::string NormalHostPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Falls back to the path as given when it cannot be made absolute; lexical normalization
    // removes . and .. parts.
    return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

class THeadlessProcess : public IProcess {
public:
    THeadlessProcess(std::string program, std::uint32_t code, THeadlessProcesses::TraceFn trace)
        : m_program(std::move(program)), m_code(code), m_trace(std::move(trace)) {}

    std::uint32_t Wait() override {
        // Only the first wait is traced; every wait returns the same code.
        if (!m_waited && m_trace) {
            m_trace(ExitedTraceLine(m_program, m_code));
        }
        m_waited = true;
        return m_code;
    }

private:
    std::string m_program;
    std::uint32_t m_code;
    THeadlessProcesses::TraceFn m_trace;
    bool m_waited = false;
};

bool IsProgramExtension(const std::string& path) {
    // Compared in upper case, so .exe and .Exe both count.
    const std::string ext = UpperAscii(ExtractFileExt(path));
    return ext == ".EXE" || ext == ".COM" || ext == ".BAT" || ext == ".CMD";
}

} // namespace

THeadlessProcesses::THeadlessProcesses(TDriveFileSystem& files, TraceFn trace)
    : m_files(files), m_trace(std::move(trace)) {}

void THeadlessProcesses::SetExitCode(const std::string& hostPath, std::uint32_t code) {
    m_exitCodes[NormalHostPath(hostPath)] = code;
}

std::unique_ptr<IProcess> THeadlessProcesses::Start(const std::string& program,
                                                    const std::string& commandLine,
                                                    const std::string& workingFolder) {
    bool started = false;
    // Wildcards are refused so that a pattern cannot match some file; a match that is a folder
    // does not start.
    if (!program.empty() && program.find_first_of("*?") == std::string::npos &&
        IsProgramExtension(program)) {
        const auto found = m_files.FindFiles(program);
        started = !found.empty() && !found.front().IsDirectory;
    }
    if (m_trace) {
        m_trace(ProcessTraceLine(program, commandLine, workingFolder, started));
    }
    if (!started) {
        return nullptr;
    }
    std::uint32_t code = 0;
    const std::string host = m_files.HostPath(program);
    if (const auto it = m_exitCodes.find(NormalHostPath(host)); it != m_exitCodes.end()) {
        code = it->second;
    }
    return std::make_unique<THeadlessProcess>(program, code, m_trace);
}

int THeadlessProcesses::ShellExecute(const std::string& verb, const std::string& file,
                                     const std::string& parameters, const std::string& directory,
                                     int show) {
    // Text containing :// counts as found with no file check; otherwise found means the host path
    // exists.
    bool found = file.find("://") != std::string::npos;
    if (!found && !file.empty() && file.find_first_of("*?") == std::string::npos) {
        // Files and folders alike (a folder opens in the file manager).
        const std::string host = m_files.HostPath(file);
        std::error_code ec;
        found = !host.empty() && std::filesystem::exists(host, ec);
    }
    const int result = found ? 42 : 2;
    if (m_trace) {
        m_trace(ShellTraceLine(verb, file, parameters, directory, show, result));
    }
    return result;
}

} // namespace gsp
