#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace gsp {

// A started process. Whoever holds it waits on it; dropping it without waiting
// leaves the process running.
class IProcess {
public:
    virtual ~IProcess() = default;
    // Blocks until the process ends (no messages are processed meanwhile) and
    // returns its exit code. Later calls return the same code at once.
    virtual std::uint32_t Wait() = 0;
};

// Starting programs and opening documents.
class IProcesses {
public:
    virtual ~IProcesses() = default;
    // Starts Program (a Windows-form path without quotes) with the whole
    // CommandLine (program included, split Windows-style by the receiver).
    // WorkingFolder is passed unchanged; empty means the launcher's current
    // folder. Null when the start failed.
    virtual std::unique_ptr<IProcess> Start(const std::string& program,
                                            const std::string& commandLine,
                                            const std::string& workingFolder) = 0;
    // Opens File with Verb ("open") the way the desktop shell does. The result
    // follows the shell's convention: above 32 is success, 2 means the file was
    // not found, 31 that nothing can open it. Show: 1 normal, 3 maximised.
    virtual int ShellExecute(const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory,
                             int show) = 0;
};

} // namespace gsp
