/*
 * Builds the one-line trace texts for process starts, process exits, shell executes and sound
 * playback. Each line is a fixed keyword followed by fields; free text goes through QuoteTraceText
 * and numbers through std::to_string.
 */
#include "platform/EffectTraceLines.h"

#include "base/TraceText.h"

namespace gsp {

std::string ProcessTraceLine(const std::string& program, const std::string& commandLine,
                             const std::string& workingFolder, bool started) {
    return "process " + QuoteTraceText(program) + " " + QuoteTraceText(commandLine) + " " +
           QuoteTraceText(workingFolder) + " -> " + (started ? "ok" : "failed");
}

std::string ExitedTraceLine(const std::string& program, std::uint32_t code) {
    return "exited " + QuoteTraceText(program) + " " + std::to_string(code);
}

std::string ShellTraceLine(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& directory, int show,
                           int result) {
    // The verb goes in unquoted, unlike the file, parameters and directory; show and result are
    // written as plain decimal integers.
    return "shell " + verb + " " + QuoteTraceText(file) + " " + QuoteTraceText(parameters) + " " +
           QuoteTraceText(directory) + " " + std::to_string(show) + " -> " + std::to_string(result);
}

std::string SoundPlayTraceLine(std::size_t bytes) {
    return "sound play " + std::to_string(bytes);
}

} // namespace gsp
