/*
 * Launcher-level wrappers that turn its values into calls on the platform returned by Platform().
 * Program paths are trimmed and quoted into a command line before Processes().Start.
 * Special-folder numbers go straight to System().SpecialFolder and get a trailing "\". The
 * shortcut readers first add ".lnk" through ShortcutFileName.
 */
#include "platform/ShellHelpers.h"

#include "base/Text.h"
#include "platform/PathText.h"
#include "platform/Platform.h"

namespace gsp {

namespace {

// Blanks and control characters, as the runtime's Trim removes them.
std::string TrimControls(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    // The unsigned cast keeps bytes from 0x80 up, such as non-ASCII UTF-8, from being trimmed,
    // since only values up to the blank count.
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') {
        ++first;
    }
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') {
        --last;
    }
    return text.substr(first, last - first);
}

bool Quoted(const std::string& text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string WithBackslash(const std::string& folder) {
    if (folder.empty() || folder.back() == '\\') {
        return folder;
    }
    return folder + '\\';
}

} // namespace

std::string ExecutableCommandLine(const std::string& programPath, const std::string& parameters) {
    const std::string program = TrimControls(programPath);
    const std::string params = TrimControls(parameters);
    // E.g. program " C:\My Apps\a.exe " and parameters "-x" give "C:\My Apps\a.exe" in double
    // quotes followed by " -x". An already quoted path is not quoted again.
    std::string line = Quoted(program) ? program : "\"" + program + "\"";
    if (!params.empty()) {
        line += ' ';
        line += params;
    }
    return line;
}

std::string ExecutableProgramName(const std::string& programPath) {
    const std::string program = TrimControls(programPath);
    // A lone double quote is not treated as quoted, because both ends must be separate characters.
    return Quoted(program) ? program.substr(1, program.size() - 2) : program;
}

std::unique_ptr<IProcess> RunExecutable(const std::string& programPath,
                                        const std::string& parameters,
                                        const std::string& workingFolder) {
    return Platform().Processes().Start(ExecutableProgramName(programPath),
                                        ExecutableCommandLine(programPath, parameters),
                                        workingFolder);
}

std::string GetSpecialFolder(TSpecialFolder kind, const std::string& programPath) {
    if (kind == TSpecialFolder::ProgramFolder) {
        return WithBackslash(ExtractFilePath(programPath));
    }
    const int number = static_cast<int>(kind);
    // Kinds below ProgramFolder are passed to the platform by their own number. A cast value
    // outside 0 to 19 gives empty.
    if (number < 0 || number > static_cast<int>(TSpecialFolder::ProgramFolder)) {
        return {};
    }
    std::string folder = WithBackslash(Platform().System().SpecialFolder(number));
    if (folder.empty() && kind == TSpecialFolder::ProgramFiles) {
        // E.g. a Windows folder of "D:\WINDOWS" gives "D:\Program Files\". Without a drive letter
        // and colon the result stays empty.
        const std::string windows = Platform().System().SpecialFolder(0);
        if (windows.size() >= 2 && windows[1] == ':') {
            folder = windows.substr(0, 2) + "\\Program Files\\";
        }
    }
    return folder;
}

std::string ShortcutFileName(const std::string& shortcutPath) {
    // Compared without regard to case, so "a.LNK" stays as it is and "a" becomes "a.lnk".
    if (shortcutPath.size() >= 4 &&
        UpperAscii(shortcutPath.substr(shortcutPath.size() - 4)) == ".LNK") {
        return shortcutPath;
    }
    return shortcutPath + ".lnk";
}

std::string GetShortcutTarget(const std::string& shortcutPath, bool resolve) {
    return Platform().Shortcuts().Target(ShortcutFileName(shortcutPath), resolve);
}

std::string GetShortcutArguments(const std::string& shortcutPath) {
    return Platform().Shortcuts().Arguments(ShortcutFileName(shortcutPath));
}

std::string GetShortcutWorkingDirectory(const std::string& shortcutPath) {
    return Platform().Shortcuts().WorkingDirectory(ShortcutFileName(shortcutPath));
}

} // namespace gsp
