#pragma once

#include "platform/Processes.h"

namespace gsp {

struct TWin32ProcessCalls;

// Processes and the shell of Windows. Start uses CreateProcessA; a program whose
// manifest asks for administrator rights (the start fails with
// ERROR_ELEVATION_REQUIRED, as most installers do on today's Windows) is started
// again through ShellExecuteExA with the "runas" verb, so that the user sees the
// elevation prompt, and the process handle it returns is waited on as well.
// ShellExecute is ShellExecuteA, its result unchanged.
class TWin32Processes : public IProcesses {
public:
    // Calls: the system calls to make instead of the real ones (tests); not owned,
    // it must outlive this object. Null: the real calls.
    explicit TWin32Processes(const TWin32ProcessCalls* calls = nullptr) : m_calls(calls) {}

    std::unique_ptr<IProcess> Start(const std::string& program, const std::string& commandLine,
                                    const std::string& workingFolder) override;
    int ShellExecute(const std::string& verb, const std::string& file,
                     const std::string& parameters, const std::string& directory,
                     int show) override;

private:
    const TWin32ProcessCalls* m_calls;
};

} // namespace gsp
