#pragma once

// The launcher's helpers for starting programs, naming the shell's special
// folders and reading shortcuts, on top of the active platform (Platform()).

#include "platform/Processes.h"

#include <memory>
#include <string>

namespace gsp {

// The shell's special folders, numbered as the launcher's scripts and records
// know them.
enum class TSpecialFolder {
    Windows = 0,
    System = 1,
    SystemShell = 2,
    Desktop = 3,
    Fonts = 4,
    NetworkNeighbourhood = 5,
    Documents = 6,
    Programs = 7,
    CommonPrograms = 8,
    Recent = 9,
    SendTo = 10,
    StartMenu = 11,
    Startup = 12,
    Templates = 13,
    Temp = 14,
    ProgramFiles = 15,
    AppData = 16,
    LocalAppData = 17,
    CommonAppData = 18,
    ProgramFolder = 19,
};

// The command line RunExecutable builds: ProgramPath in double quotes (kept when
// it already has them), then a blank and Parameters when there are any. Both are
// trimmed of blanks and control characters first.
std::string ExecutableCommandLine(const std::string& programPath, const std::string& parameters);
// The program name RunExecutable passes: the trimmed ProgramPath without the
// double quotes that enclose it.
std::string ExecutableProgramName(const std::string& programPath);

// Starts ProgramPath with Parameters in WorkingFolder (passed unchanged, also when
// empty). Null when the start failed; otherwise the caller waits on the process.
std::unique_ptr<IProcess> RunExecutable(const std::string& programPath,
                                        const std::string& parameters,
                                        const std::string& workingFolder);

// The folder's Windows-form path ending in "\", or empty when it cannot be
// determined. ProgramPath (the launcher's own full path) answers kind 19. With
// no Program Files folder known, kind 15 is "\Program Files\" on the Windows
// folder's drive.
std::string GetSpecialFolder(TSpecialFolder kind, const std::string& programPath = {});

// ShortcutPath with ".lnk" appended unless it already ends in ".lnk" in any case.
std::string ShortcutFileName(const std::string& shortcutPath);
// The shortcut readers of the launcher: ".lnk" is appended when missing; empty on
// any failure.
std::string GetShortcutTarget(const std::string& shortcutPath, bool resolve);
std::string GetShortcutArguments(const std::string& shortcutPath);
std::string GetShortcutWorkingDirectory(const std::string& shortcutPath);

} // namespace gsp
