#pragma once

// Headless platform: the platform of `launcher --headless` and of the tests.
// Supports: files through the drive table; a virtual tick counter (given by the
// framework's virtual clock); named mutexes simulated within the run; every
// effect reported to the trace; sound checked and traced, never heard.
// Lacks (later work): processes, shell, shortcuts, INI.

#include "platform/DriveFileSystem.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/HeadlessSystemInfo.h"

namespace gsp {

class THeadlessPlatform : public IPlatform {
public:
    using TraceFn = THeadlessSystemInfo::TraceFn;
    using ClockFn = THeadlessSystemInfo::ClockFn;

    THeadlessPlatform(ClockFn clock, TraceFn trace)
        : m_system(std::move(clock), trace), m_sound(trace) {}

    IFileSystem& Files() override { return m_files; }
    ISystemInfo& System() override { return m_system; }
    ISound& Sound() override { return m_sound; }

    TDriveFileSystem& DriveFiles() { return m_files; }
    TDriveTable& Drives() { return m_files.Drives(); }
    // Another launcher holds the mutex of this name.
    void HoldMutex(const std::string& name) { m_system.HoldMutex(name); }
    bool MutexHeld(const std::string& name) const { return m_system.MutexHeld(name); }

private:
    TDriveFileSystem m_files;
    THeadlessSystemInfo m_system;
    THeadlessSound m_sound;
};

} // namespace gsp
