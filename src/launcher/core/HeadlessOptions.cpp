/*
 * Reads the arguments after "--headless" into THeadlessOptions. It returns at the first problem
 * with an error text, or with an empty string on success. Options that take a value consume the
 * next argument. Single-valued options keep their last occurrence, while --drive and --hold-mutex
 * accumulate. ParseDriveSpec is also used by the events file's "answer ... drive".
 */
#include "launcher/core/HeadlessOptions.h"

#include "platform/DriveTable.h"

#include <charconv>

namespace gsp {

namespace {

// Same acceptance rules as the events parser's Number, but it reports failure with false instead
// of throwing.
bool ParseInt(const std::string& text, std::int64_t& value, std::int64_t low, std::int64_t high) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

} // namespace

const char* HeadlessUsage() {
    return "usage: launcher --headless [--events FILE] [--screen WxH] [--drive L:TYPE:HOSTDIR]...\n"
           "                          [--program WINPATH] [--config-dir HOSTDIR] [--hold-mutex "
           "NAME]\n"
           "                          [--os-version MAJOR.MINOR] [--run MS] [--trace FILE] "
           "[SCRIPT]\n";
}

bool ParseDriveSpec(const std::string& text, THeadlessOptions::DriveSpec& drive) {
    // L:TYPE:HOSTDIR; the host folder may itself hold colons.
    if (text.size() < 4 || text[1] != ':') {
        return false;
    }
    const char letter = text[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        return false;
    }
    // The search starts after "L:", so only the first colon after the type is split on.
    // "E:cdrom:/mnt/a:b" gives Type "cdrom" and HostDir "/mnt/a:b".
    const auto colon = text.find(':', 2);
    // A colon at the very end would leave HostDir empty, so that is rejected.
    if (colon == std::string::npos || colon + 1 >= text.size()) {
        return false;
    }
    // The parts are stored before the type is checked, so drive is filled in even when the type is
    // unknown and false is returned.
    drive.Letter = letter;
    drive.Type = text.substr(2, colon - 2);
    drive.HostDir = text.substr(colon + 1);
    return ParseDriveType(drive.Type) != TDriveType::Unknown;
}

std::string ParseHeadlessOptions(const std::vector<std::string>& args, THeadlessOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // On success, value advances i past the consumed argument, so the loop does not treat that
        // argument as a script or an option.
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--events") {
            if (!value(options.EventsFile)) {
                return "--events needs a file";
            }
        } else if (arg == "--screen") {
            std::int64_t w = 0;
            std::int64_t h = 0;
            // "1024x768" splits at index 4 into 1024 and 768, each of which must be 1 to 16384.
            // Only a lowercase 'x' separates the two, so "1024X768" fails.
            const auto x = value(text) ? text.find('x') : std::string::npos;
            if (x == std::string::npos || !ParseInt(text.substr(0, x), w, 1, 16384) ||
                !ParseInt(text.substr(x + 1), h, 1, 16384)) {
                return "--screen needs WxH, for example 1024x768";
            }
            options.ScreenWidth = static_cast<int>(w);
            options.ScreenHeight = static_cast<int>(h);
        } else if (arg == "--drive") {
            THeadlessOptions::DriveSpec drive;
            if (!value(text) || !ParseDriveSpec(text, drive)) {
                return "--drive needs L:TYPE:HOSTDIR with TYPE fixed, cdrom, removable, remote or "
                       "ramdisk";
            }
            options.Drives.push_back(drive);
        } else if (arg == "--program") {
            if (!value(options.ProgramPath)) {
                return "--program needs a Windows path";
            }
        } else if (arg == "--config-dir") {
            if (!value(options.ConfigDir)) {
                return "--config-dir needs a folder";
            }
        } else if (arg == "--os-version") {
            std::int64_t major = 0;
            std::int64_t minor = 0;
            // "6.1" gives major 6 and minor 1. A missing value or a missing dot both leave dot at
            // npos.
            const auto dot = value(text) ? text.find('.') : std::string::npos;
            if (dot == std::string::npos || !ParseInt(text.substr(0, dot), major, 0, 255) ||
                !ParseInt(text.substr(dot + 1), minor, 0, 255)) {
                return "--os-version needs MAJOR.MINOR, each from 0 to 255, for example 6.1";
            }
            options.OsMajor = static_cast<std::uint32_t>(major);
            options.OsMinor = static_cast<std::uint32_t>(minor);
        } else if (arg == "--hold-mutex") {
            if (!value(text)) {
                return "--hold-mutex needs a name";
            }
            options.HeldMutexes.push_back(text);
        } else if (arg == "--run") {
            // Parsed straight into RunMs, from 0 to a day.
            if (!value(text) || !ParseInt(text, options.RunMs, 0, kMaxVirtualMs)) {
                return "--run needs a number of milliseconds from 0 to " +
                       std::to_string(kMaxVirtualMs);
            }
        } else if (arg == "--trace") {
            // A trace file given as an empty string is rejected.
            if (!value(options.TraceFile) || options.TraceFile.empty()) {
                return "--trace needs a file";
            }
        } else if (arg.rfind("--", 0) == 0) {
            return "unknown option " + arg;
        } else if (!options.Script) {
            options.Script = arg;
        } else {
            return "more than one script given: " + arg;
        }
    }
    return {};
}

} // namespace gsp
