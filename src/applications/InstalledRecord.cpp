// The installed-application record and the search of the disks for an
// application's unique file.

#include "applications/FolderWalk.h"
#include "applications/ScriptApplication.h"
#include "base/Text.h"
#include "platform/DriveTable.h"
#include "platform/Platform.h"
#include "platform/ShellHelpers.h"

#include <vector>

namespace gsp {

namespace {

const char* const kAppsSection = "Apps";

} // namespace

bool TScriptApplication::GetCDNumber(std::string& value) {
    return m_host->GetCDNumber(value);
}

std::string TScriptApplication::ReadInstalledPath(const std::string& cdNumber) {
    IIniFiles& ini = Platform().Ini();
    std::string path = ini.ReadString(kRecordFile, kAppsSection, cdNumber + "-" + UniqueNumber, "");
    if (path.empty()) {
        path = ini.ReadString(kRecordFile, kAppsSection, cdNumber + UniqueNumber, "");
    }
    return path;
}

void TScriptApplication::WriteInstalledPath(const std::string& path) {
    std::string cdNumber;
    if (GetCDNumber(cdNumber)) {
        // A failed write only means the next launch searches again.
        Platform().Ini().WriteString(kRecordFile, kAppsSection, cdNumber + "-" + UniqueNumber,
                                     path);
    }
}

bool TScriptApplication::IsInstalled() {
    std::string cdNumber;
    if (DirectFromCD || !GetCDNumber(cdNumber)) {
        return false;
    }
    return !ReadInstalledPath(cdNumber).empty();
}

bool TScriptApplication::FindInstalledApplication(std::string& path) {
    // No file has an empty name: without a unique name there is nothing to find,
    // and walking every disk for it would only keep the user waiting.
    if (UniqueFileName.empty()) {
        return false;
    }
    std::vector<std::string> visited; // upper case, ending in "\"
    TFolderWalk walk;
    walk.OnFile = [&](const std::string& folder, const std::string& name) {
        if (!SameTextAscii(name, UniqueFileName)) {
            return false;
        }
        path = folder + name;
        return true;
    };
    walk.SkipFolder = [&](const std::string& folder) {
        const std::string upper = UpperAscii(folder);
        for (const std::string& done : visited) {
            if (done == upper) {
                return true;
            }
        }
        return false;
    };
    // A special folder the system cannot name is skipped: searching "" would
    // mean the root of whatever drive is current.
    for (const TSpecialFolder kind : {TSpecialFolder::StartMenu, TSpecialFolder::ProgramFiles}) {
        const std::string folder = GetSpecialFolder(kind);
        if (folder.empty()) {
            continue;
        }
        if (walk.Walk(folder)) {
            return true;
        }
        visited.push_back(UpperAscii(folder));
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root{letter, ':', '\\'};
        try {
            if (Platform().Files().DriveType(root) == TDriveType::Fixed && walk.Walk(root)) {
                return true;
            }
        } catch (const std::exception&) {
            // A drive that fails while it is searched does not end the search.
        }
    }
    return false;
}

} // namespace gsp
