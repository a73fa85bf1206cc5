#pragma once

#include "framework/Types.h"
#include "launcher/core/HeadlessOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gsp {

// One line of a headless events file.
struct THeadlessEvent {
    enum class Kind { Wait, Move, Down, Up, Click, Answer, ExitCode, Snapshot, Close };
    Kind What = Kind::Wait;
    std::int64_t Ms = 0; // wait, answer's "after"
    int X = 0;           // move, click
    int Y = 0;
    TMouseButton Button = TMouseButton::Left;
    TModalResult Answer = TModalResult::OK;
    bool ChangesDrive = false;         // answer ... drive or eject
    THeadlessOptions::DriveSpec Drive; // Type empty: eject
    std::string Text;                  // exit-code host path, snapshot window
    std::string HostFile;              // snapshot file
    int Code = 0;                      // exit-code
    int Line = 0;                      // line in the file, for messages
};

// Longest events file a run reads: far more than any test needs, and a bound for a
// file that never ends (a device, a pipe).
constexpr std::size_t kMaxEventsFileBytes = 16 * 1024 * 1024;

// Parses the events text; lines end with CR LF, LF or CR alone, as in scripts.
// Throws gsp::Exception naming the line for anything it cannot read.
std::vector<THeadlessEvent> ParseEvents(const std::string& text, const std::string& fileName);

// Reads the events file at the host path. Throws gsp::Exception naming the file when
// it is a folder, cannot be read, or is longer than kMaxEventsFileBytes.
std::string ReadEventsFile(const std::string& path);

} // namespace gsp
