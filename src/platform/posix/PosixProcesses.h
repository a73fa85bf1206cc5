#pragma once

#include "platform/DriveFileSystem.h"
#include "platform/Processes.h"

namespace gsp {

// Processes and the shell on a POSIX host. Programs are the host files the drive
// table maps their Windows-form paths to, started with the command line split
// Windows-style (argv[0] is the host path); the working folder is mapped too, and
// an empty one is the launcher's current folder. A Windows program (.exe, .com,
// .bat, .cmd or .msi that is neither an ELF binary nor a "#!" script) runs through
// `wine` found on PATH at each start (.msi through "msiexec /i", batch files
// through "cmd /c"); without wine its start fails as a missing program's does. The shell opens
// documents with the desktop's opener found on PATH at each call: xdg-open, else "gio open". Shell
// results: 42 success; 2 the file does not exist (or the opener said so); 31 no opener on PATH, a
// verb other than "open", or the opener failed.
class TPosixProcesses : public IProcesses {
public:
    explicit TPosixProcesses(TDriveFileSystem& files) : m_files(files) {}

    std::unique_ptr<IProcess> Start(const std::string& program, const std::string& commandLine,
                                    const std::string& workingFolder) override;
    int ShellExecute(const std::string& verb, const std::string& file,
                     const std::string& parameters, const std::string& directory,
                     int show) override;

private:
    TDriveFileSystem& m_files;
};

} // namespace gsp
