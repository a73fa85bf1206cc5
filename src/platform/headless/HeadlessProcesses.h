#pragma once

#include "platform/DriveFileSystem.h"
#include "platform/Processes.h"

#include <functional>
#include <map>

namespace gsp {

// Processes and the shell of a headless run: nothing is started. A program
// "starts" when its file exists and is a program (.EXE, .COM, .BAT, .CMD) and ends
// at once with exit code 0, or the code given for its host path. The shell opens
// what exists and every web address. Every start, wait and shell call is traced.
class THeadlessProcesses : public IProcesses {
public:
    using TraceFn = std::function<void(const std::string&)>;

    THeadlessProcesses(TDriveFileSystem& files, TraceFn trace);

    // The program at HostPath ends with Code.
    void SetExitCode(const std::string& hostPath, std::uint32_t code);

    std::unique_ptr<IProcess> Start(const std::string& program, const std::string& commandLine,
                                    const std::string& workingFolder) override;
    int ShellExecute(const std::string& verb, const std::string& file,
                     const std::string& parameters, const std::string& directory,
                     int show) override;

private:
    TDriveFileSystem& m_files;
    TraceFn m_trace;
    std::map<std::string, std::uint32_t> m_exitCodes; // by normal host path
};

} // namespace gsp
