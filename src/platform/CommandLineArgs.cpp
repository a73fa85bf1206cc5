/*
 * Splits a Windows command line into arguments and cuts off its program part. Both walk the
 * program name the same way, where double quotes only toggle grouping, and SplitCommandLine then
 * parses each later argument with backslash-and-quote escapes.
 */
#include "platform/CommandLineArgs.h"

namespace gsp {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> args;
    std::size_t i = 0;
    const std::size_t n = commandLine.size();
    // The program name: quotes group, nothing is escaped.
    {
        std::string program;
        bool quoted = false;
        for (; i < n; ++i) {
            const char c = commandLine[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted && IsSpace(c)) {
                break;
            } else {
                program += c;
            }
        }
        // Pushed even when empty, so the result always has at least one element, the program.
        args.push_back(program);
    }
    while (true) {
        while (i < n && IsSpace(commandLine[i])) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || !IsSpace(commandLine[i]))) {
            std::size_t backslashes = 0;
            while (i < n && commandLine[i] == '\\') {
                ++backslashes;
                ++i;
            }
            // Example: a\\"b c" gives a\b c, since two backslashes before the quote give one and
            // the quote opens a group, while a\"b gives a"b.
            if (i < n && commandLine[i] == '"') {
                arg.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    arg += '"';
                    ++i;
                } else if (quoted && i + 1 < n && commandLine[i + 1] == '"') {
                    arg += '"'; // "" inside quotes
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg.append(backslashes, '\\');
                // Backslashes not before a quote stay as they are, and this check ends the
                // argument when they are followed by a blank outside quotes or by the end.
                if (i < n && (quoted || !IsSpace(commandLine[i]))) {
                    arg += commandLine[i];
                    ++i;
                }
            }
        }
        args.push_back(arg);
    }
    return args;
}

std::string CommandLineParameters(const std::string& commandLine) {
    std::size_t i = 0;
    bool quoted = false;
    for (; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && IsSpace(c)) {
            break;
        }
    }
    while (i < commandLine.size() && IsSpace(commandLine[i])) {
        ++i;
    }
    // Example: "C:\My Prog\x.exe"  -a b gives "-a b"; a line with only a program gives an empty
    // string.
    return commandLine.substr(i);
}

} // namespace gsp
