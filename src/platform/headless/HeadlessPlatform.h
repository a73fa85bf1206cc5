#pragma once

// Headless platform: the platform of `launcher --headless` and of the tests.
// Supports: files and drive types through the drive table; a virtual tick counter
// (given by the framework's virtual clock); named mutexes simulated within the
// run; the special folders and version of a Windows 10 machine; processes and the
// shell simulated (see THeadlessProcesses); INI files as real host files in the
// config folder or C:\Windows of the drive table; shortcuts read with the
// project's .lnk reader; sound checked and traced, never heard; every effect
// reported to the trace.

#include "platform/DriveFileSystem.h"
#include "platform/IniFolderFiles.h"
#include "platform/LnkShortcuts.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessProcesses.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/HeadlessSystemInfo.h"

namespace gsp {

class THeadlessPlatform : public IPlatform {
public:
    using TraceFn = THeadlessSystemInfo::TraceFn;
    using ClockFn = THeadlessSystemInfo::ClockFn;

    THeadlessPlatform(ClockFn clock, TraceFn trace)
        : m_system(std::move(clock), trace), m_sound(trace), m_processes(m_files, trace),
          m_ini([this] { return IniFolder(); }), m_shortcuts(m_files) {}

    IFileSystem& Files() override { return m_files; }
    ISystemInfo& System() override { return m_system; }
    ISound& Sound() override { return m_sound; }
    IProcesses& Processes() override { return m_processes; }
    IIniFiles& Ini() override { return m_ini; }
    IShortcuts& Shortcuts() override { return m_shortcuts; }

    TDriveFileSystem& DriveFiles() { return m_files; }
    TDriveTable& Drives() { return m_files.Drives(); }
    THeadlessSystemInfo& SystemInfo() { return m_system; }
    // Another launcher holds the mutex of this name.
    void HoldMutex(const std::string& name) { m_system.HoldMutex(name); }
    bool MutexHeld(const std::string& name) const { return m_system.MutexHeld(name); }
    // The host folder of the Windows folder's INI files (--config-dir); empty:
    // C:\Windows of the drive table.
    void SetConfigFolder(const std::string& hostDir) { m_configFolder = hostDir; }
    // The program at HostPath ends with Code when waited for (the exit-code event).
    void SetExitCode(const std::string& hostPath, std::uint32_t code) {
        m_processes.SetExitCode(hostPath, code);
    }
    // The version the run reports (--os-version).
    void SetOsVersion(std::uint32_t major, std::uint32_t minor) {
        m_system.SetOsVersion(major, minor);
    }
    // The host folder that INI files are kept in now.
    std::string IniFolder() const {
        return m_configFolder.empty() ? m_files.Drives().ToHost("C:\\Windows") : m_configFolder;
    }

private:
    TDriveFileSystem m_files;
    THeadlessSystemInfo m_system;
    THeadlessSound m_sound;
    THeadlessProcesses m_processes;
    TIniFolderFiles m_ini;
    TLnkShortcuts m_shortcuts;
    std::string m_configFolder;
};

} // namespace gsp
