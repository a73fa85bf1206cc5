// Start-menu entries: found by path or by name in the Start-menu folders, and
// opened through the shell.

#include "applications/FolderWalk.h"
#include "applications/LaunchText.h"
#include "applications/ScriptApplication.h"
#include "base/Text.h"
#include "platform/PathText.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/ShellHelpers.h"

namespace gsp {

namespace {

bool FileExists(const std::string& path) {
    return !path.empty() && path.find_first_of("*?") == std::string::npos &&
           FileExistsNotFolder(path);
}

} // namespace

bool TScriptApplication::FindStartMenuEntry(std::string entry) {
    if (!entry.empty() && entry.front() == '\\') {
        entry.erase(0, 1);
    }
    const std::string startMenu = GetSpecialFolder(TSpecialFolder::StartMenu);
    const std::string allUsers = GetSpecialFolder(TSpecialFolder::CommonPrograms);
    const std::string user = GetSpecialFolder(TSpecialFolder::Programs);
    // Empty folders are ones the system cannot name: they are skipped rather than
    // taken as the current folder.
    const auto openIn = [&](const std::string& folder, const std::string& relative) {
        return !folder.empty() && FileExists(folder + relative) &&
               OpenStartMenuEntry(folder + relative);
    };
    if (openIn(startMenu, entry)) {
        return true;
    }
    if (StartsWithText(entry, "PROGRAMS\\")) {
        const std::string rest = entry.substr(9);
        if (openIn(allUsers, rest) || openIn(user, rest)) {
            return true;
        }
    }
    const std::string name = UpperAscii(ExtractFileName(startMenu + entry));
    for (const std::string* folder : {&startMenu, &allUsers, &user}) {
        if (!folder->empty() && SearchFolderForEntry(*folder, name)) {
            return true;
        }
    }
    return false;
}

bool TScriptApplication::SearchFolderForEntry(const std::string& folder,
                                              const std::string& upperName) {
    if (upperName.empty()) {
        return false;
    }
    TFolderWalk walk;
    walk.OnFile = [&](const std::string& in, const std::string& name) {
        return UpperAscii(name) == upperName && OpenStartMenuEntry(in + name);
    };
    return walk.Walk(folder);
}

bool TScriptApplication::OpenStartMenuEntry(const std::string& path) {
    const std::string target =
        UpperAscii(ExtractFileExt(path)) == ".LNK" ? GetShortcutTarget(path, true) : path;
    if (target.empty()) {
        return false; // a shortcut that cannot be read opens nothing
    }
    std::string folder = ExtractFilePath(target);
    if (!folder.empty() && folder.back() == '\\') {
        folder.pop_back();
    }
    // The entry's own arguments are not used: the application's parameters are.
    return Platform().Processes().ShellExecute("open", target, FileToRunParameters, folder, 1) > 32;
}

} // namespace gsp
