#pragma once

// Win32 platform: the services through the Windows calls themselves (ANSI forms).
// Supports: files (FindFirstFileA, paths passed unchanged), drive types
// (GetDriveTypeA), the tick counter (GetTickCount), named mutexes (CreateMutexA),
// special folders (the system's directory queries and SHGetSpecialFolderLocation),
// the version (GetVersionExA), the error mode (SetErrorMode), processes
// (CreateProcessA, with a "runas" restart through ShellExecuteExA when the program
// asks for administrator rights), the shell (ShellExecuteA), INI files (the
// private-profile functions, kept in the Windows folder), shortcuts (IShellLinkA),
// sound (PlaySoundA from memory, asynchronous, and purge).

#include "platform/Platform.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32IniFiles.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32Shortcuts.h"
#include "platform/win32/Win32Sound.h"
#include "platform/win32/Win32SystemInfo.h"

namespace gsp {

class TWin32Platform : public IPlatform {
public:
    IFileSystem& Files() override { return m_files; }
    ISystemInfo& System() override { return m_system; }
    ISound& Sound() override { return m_sound; }
    IProcesses& Processes() override { return m_processes; }
    IIniFiles& Ini() override { return m_ini; }
    IShortcuts& Shortcuts() override { return m_shortcuts; }

private:
    TWin32FileSystem m_files;
    TWin32SystemInfo m_system;
    TWin32Sound m_sound;
    TWin32Processes m_processes;
    TWin32IniFiles m_ini;
    TWin32Shortcuts m_shortcuts;
};

} // namespace gsp
