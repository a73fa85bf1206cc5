/*
 * Turns the text of a headless events file into a list of THeadlessEvent. ReadEventsFile loads the
 * file with a size cap. ParseEvents then splits the text with Lines, splits each line into words
 * with Words, and treats the first word as the verb. TLineParser checks numbers and button names
 * for one line and throws an Exception naming the file and line. Blank lines and lines whose first
 * word starts with '#' are skipped, but they still count toward line numbers.
 */
#include "launcher/core/EventsFile.h"

#include "base/Exception.h"
#include "platform/PathText.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gsp {

namespace {

// Splits on any run of whitespace, so "wait   10" and "wait\t10" both give two words.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

class TLineParser {
public:
    // Only a reference to the file name is kept. The parser must not outlive that string; in
    // ParseEvents it lives for a single line.
    TLineParser(const std::string& fileName, int line) : m_fileName(fileName), m_line(line) {}

    // Because Fail is noreturn, Button can end on a call to Fail without a return statement.
    [[noreturn]] void Fail(const std::string& why) const {
        throw Exception("events file " + m_fileName + " line " + std::to_string(m_line) + ": " +
                        why);
    }

    // The whole text must be the number. "12ms" fails because ptr stops before end, and "+5", " 5"
    // and "" fail in from_chars itself. Example: "300" with low 0 and high 86400000 returns 300.
    std::int64_t Number(const std::string& text, std::int64_t low, std::int64_t high) const {
        std::int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (ec != std::errc() || ptr != end || value < low || value > high) {
            Fail("\"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                 std::to_string(high));
        }
        return value;
    }

    TMouseButton Button(const std::string& text) const {
        // Matched regardless of ASCII case, so "left", "Left" and "LEFT" all give Left.
        const std::string word = UpperAscii(text);
        if (word == "LEFT") {
            return TMouseButton::Left;
        }
        if (word == "RIGHT") {
            return TMouseButton::Right;
        }
        if (word == "MIDDLE") {
            return TMouseButton::Middle;
        }
        Fail("unknown button \"" + text + "\" (left, right or middle)");
    }

private:
    const std::string& m_fileName;
    int m_line;
};

// 2^20 = 1048576. Coordinates may run from -1048576 to 1048576, well inside int, so the casts
// below cannot overflow.
constexpr std::int64_t kMaxCoordinate = 1 << 20;

// The lines of Text, ended by CR LF, LF or CR.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A CR directly followed by LF ends one line; any other CR or LF ends a line alone. So
        // "a\r\nb" gives a and b, but "a\n\rb" gives a, an empty line, and b. A final line ending
        // adds no empty line, because the loop stops at the end of the text.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::vector<THeadlessEvent> ParseEvents(const std::string& text, const std::string& fileName) {
    std::vector<THeadlessEvent> events;
    int lineNo = 0;
    for (const std::string& line : Lines(text)) {
        ++lineNo;
        const std::vector<std::string> w = Words(line);
        // A word from Words is never empty, so w[0][0] is always in range.
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        const TLineParser p(fileName, lineNo);
        THeadlessEvent e;
        e.Line = lineNo;
        const std::string& verb = w[0];
        // low and high count the arguments after the verb. For example, "click 10 20" has w.size()
        // 3 and passes want(2, 2).
        const auto want = [&](std::size_t low, std::size_t high) {
            if (w.size() < low + 1 || w.size() > high + 1) {
                p.Fail("\"" + verb + "\" takes " + std::to_string(low) +
                       (low == high ? "" : " to " + std::to_string(high)) + " arguments");
            }
        };
        if (verb == "wait") {
            want(1, 1);
            e.What = THeadlessEvent::Kind::Wait;
            // Waits range from 0 to kMaxVirtualMs, a day of virtual time.
            e.Ms = p.Number(w[1], 0, kMaxVirtualMs);
        } else if (verb == "move" || verb == "click") {
            want(2, 2);
            e.What = verb == "move" ? THeadlessEvent::Kind::Move : THeadlessEvent::Kind::Click;
            e.X = static_cast<int>(p.Number(w[1], -kMaxCoordinate, kMaxCoordinate));
            e.Y = static_cast<int>(p.Number(w[2], -kMaxCoordinate, kMaxCoordinate));
        } else if (verb == "down" || verb == "up") {
            want(0, 1);
            e.What = verb == "down" ? THeadlessEvent::Kind::Down : THeadlessEvent::Kind::Up;
            // With no button named, down and up use the left button.
            e.Button = w.size() > 1 ? p.Button(w[1]) : TMouseButton::Left;
        } else if (verb == "answer") {
            // The arguments are a button, an optional "after MS", and then an optional "drive
            // SPEC" or "eject L:". That gives at most 1 + 2 + 2 = 5, and "after" must come before
            // the drive part.
            want(1, 5);
            e.What = THeadlessEvent::Kind::Answer;
            const std::string button = UpperAscii(w[1]);
            if (button == "OK") {
                e.Answer = TModalResult::OK;
            } else if (button == "CANCEL") {
                e.Answer = TModalResult::Cancel;
            } else if (button == "RETRY") {
                e.Answer = TModalResult::Retry;
            } else {
                p.Fail("unknown answer \"" + w[1] + "\" (OK, Cancel or Retry)");
            }
            std::size_t i = 2;
            if (i < w.size() && w[i] == "after") {
                if (i + 1 >= w.size()) {
                    p.Fail("\"after\" needs milliseconds");
                }
                e.Ms = p.Number(w[i + 1], 0, kMaxVirtualMs);
                i += 2;
            }
            // If "drive" or "eject" is the last word, its branch is not taken, and the check below
            // reports it as unexpected.
            if (i < w.size() && w[i] == "drive" && i + 1 < w.size()) {
                if (!ParseDriveSpec(w[i + 1], e.Drive)) {
                    p.Fail("\"" + w[i + 1] + "\" is not L:TYPE:HOSTDIR");
                }
                e.ChangesDrive = true;
                i += 2;
            } else if (i < w.size() && w[i] == "eject" && i + 1 < w.size()) {
                const std::string& drive = w[i + 1];
                if (drive.size() != 2 || drive[1] != ':' || !IsDriveLetter(drive[0])) {
                    p.Fail("\"eject\" needs a drive such as E:");
                }
                e.ChangesDrive = true;
                // Drive.Type stays empty, which marks an eject rather than a mapping.
                e.Drive.Letter = drive[0];
                i += 2;
            }
            if (i != w.size()) {
                p.Fail("unexpected \"" + w[i] + "\"");
            }
        } else if (verb == "exit-code") {
            want(1, 2);
            e.What = THeadlessEvent::Kind::ExitCode;
            e.Text = w[1];
            // The code defaults to 0 and may be any 32-bit signed value. Text holds the host path
            // it applies to.
            e.Code = w.size() > 2 ? static_cast<int>(p.Number(w[2], INT32_MIN, INT32_MAX)) : 0;
        } else if (verb == "snapshot") {
            want(2, 2);
            e.What = THeadlessEvent::Kind::Snapshot;
            e.Text = w[1];
            // Text is the window's name, and HostFile is where the snapshot is written.
            e.HostFile = w[2];
        } else if (verb == "close") {
            want(0, 0);
            e.What = THeadlessEvent::Kind::Close;
        } else {
            p.Fail("unknown event \"" + verb + "\"");
        }
        events.push_back(std::move(e));
    }
    return events;
}

std::string ReadEventsFile(const std::string& path) {
    std::error_code ec;
    // Checked first so that a folder gets its own message rather than the generic read failure.
    if (std::filesystem::is_directory(path, ec)) {
        throw Exception("the events file " + path + " is a folder");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Exception("cannot read the events file " + path);
    }
    std::string text;
    char buffer[64 * 1024];
    // The last chunk is usually short: read then fails but gcount is nonzero, so the chunk is
    // still appended. For a 100 KiB file the reads give 64 KiB, then 36 KiB, then 0, which ends
    // the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount());
        // The check comes before appending, so the text never exceeds the cap, and an endless
        // source stops after 16 MiB.
        if (text.size() + count > kMaxEventsFileBytes) {
            throw Exception("the events file " + path + " is longer than " +
                            std::to_string(kMaxEventsFileBytes / (1024 * 1024)) + " MiB");
        }
        text.append(buffer, count);
    }
    // Reaching end of file sets only eofbit and failbit, while a real read error sets badbit. This
    // tells the two apart.
    if (in.bad()) {
        throw Exception("cannot read the events file " + path);
    }
    return text;
}

} // namespace gsp
