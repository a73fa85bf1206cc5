#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gsp {

// Longest stretch of virtual time one event or --run may ask for: a day. Longer
// runs are made of several waits; the bound keeps a typing slip from turning into
// billions of timer ticks.
constexpr std::int64_t kMaxVirtualMs = 24 * 60 * 60 * 1000;

// The command line of `launcher --headless`.
struct THeadlessOptions {
    struct DriveSpec {
        char Letter = 0;
        std::string Type;
        std::string HostDir;
    };
    std::string EventsFile;
    int ScreenWidth = 1024;
    int ScreenHeight = 768;
    std::vector<DriveSpec> Drives;
    std::string ProgramPath;
    std::string ConfigDir;
    std::uint32_t OsMajor = 10; // --os-version MAJOR.MINOR: the Windows version reported
    std::uint32_t OsMinor = 0;
    std::vector<std::string> HeldMutexes;
    std::int64_t RunMs = 0;
    std::string TraceFile; // empty: the trace is only printed
    std::optional<std::string> Script;
};

// The usage text of `launcher --headless`, every option included.
const char* HeadlessUsage();

// Parses the arguments after "--headless". Returns an error text for unusable
// arguments, or empty on success.
std::string ParseHeadlessOptions(const std::vector<std::string>& args, THeadlessOptions& options);

// Parses "L:TYPE:HOSTDIR"; false when malformed.
bool ParseDriveSpec(const std::string& text, THeadlessOptions::DriveSpec& drive);

} // namespace gsp
