#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace gsp {

// The trace lines of the platform's visible effects, in the words of the headless
// trace, shared by the headless platform and the tracing wrapper of desktop runs.
std::string ProcessTraceLine(const std::string& program, const std::string& commandLine,
                             const std::string& workingFolder, bool started);
std::string ExitedTraceLine(const std::string& program, std::uint32_t code);
std::string ShellTraceLine(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& directory, int show,
                           int result);
std::string SoundPlayTraceLine(std::size_t bytes);
inline std::string SoundPurgeTraceLine() {
    return "sound purge";
}

} // namespace gsp
