#include "applications/DiscRequest.h"

#include "applications/LaunchText.h"
#include "base/Exception.h"
#include "framework/Application.h"
#include "platform/DriveTable.h"
#include "platform/Platform.h"

#include <algorithm>
#include <fstream>

namespace gsp {

namespace {

// SEM_FAILCRITICALERRORS: an empty drive answers with an error, not a system box.
constexpr std::uint32_t kFailCriticalErrors = 1;

bool FileExists(const std::string& path) {
    return path.find_first_of("*?") == std::string::npos && FileExistsNotFolder(path);
}

// Sets the error mode for the lifetime of the guard and restores it on every way
// out. Nothing else in the launcher changes the mode, so before a request it is
// the process's default, 0.
class TErrorModeGuard {
public:
    TErrorModeGuard() { Platform().System().SetErrorMode(kFailCriticalErrors); }
    ~TErrorModeGuard() { Platform().System().SetErrorMode(0); }
    TErrorModeGuard(const TErrorModeGuard&) = delete;
    TErrorModeGuard& operator=(const TErrorModeGuard&) = delete;
};

} // namespace

bool ReadDiscID(const std::string& root, const std::string& launcherPath, std::string& id) {
    const std::string folder = root.empty() ? ExtractFileDrive(launcherPath) + "\\" : root;
    const std::string name = folder + "DiscID.txt";
    try {
        if (!FileExists(name)) {
            return false;
        }
        const std::string host = Platform().Files().HostPath(name);
        if (host.empty()) {
            return false;
        }
        // Shared reading; the size is checked before anything is allocated.
        std::ifstream in(host, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size < 0 || static_cast<std::uint64_t>(size) > kMaxDiscIdBytes) {
            return false;
        }
        std::string text(static_cast<std::size_t>(size), '\0');
        in.seekg(0);
        if (!in.read(text.data(), size)) {
            return false;
        }
        id = TrimUpper(text);
        return true;
    } catch (const std::exception&) {
        return false; // a drive without media, a read fault: not this disc
    }
}

std::vector<std::string> BuildDriveList() {
    struct TDrive {
        std::string Root;
        TDriveType Type;
    };
    std::vector<TDrive> list;
    for (char letter = 'Z'; letter >= 'A'; --letter) {
        std::string root{letter, ':', '\\'};
        list.push_back({root, Platform().Files().DriveType(root)});
    }
    std::erase_if(list, [](const TDrive& d) { return d.Type == TDriveType::NoRootDir; });
    // Each pass visits the entries in the order they had when it began and moves
    // those of its type to the front: visiting Z..A order leaves them ascending.
    for (const TDriveType type : {TDriveType::Fixed, TDriveType::Removable, TDriveType::CdRom}) {
        const std::vector<TDrive> before = list;
        for (const TDrive& drive : before) {
            if (drive.Type != type) {
                continue;
            }
            const auto it = std::find_if(list.begin(), list.end(),
                                         [&](const TDrive& d) { return d.Root == drive.Root; });
            std::rotate(list.begin(), it, it + 1);
        }
    }
    std::vector<std::string> roots;
    for (const TDrive& drive : list) {
        roots.push_back(drive.Root);
    }
    return roots;
}

bool RequestDisc(const std::string& id, const std::string& message, bool anyDrive,
                 const std::string& launcherPath) {
    TErrorModeGuard errorMode;
    const std::string want = TrimUpper(id);
    for (;;) {
        // The drives are listed anew for each look, so that a drive that appears
        // while the dialog is open (a USB stick plugged in) is looked at too.
        const std::vector<std::string> roots =
            anyDrive ? BuildDriveList() : std::vector<std::string>{std::string()};
        for (const std::string& root : roots) {
            std::string found;
            if (ReadDiscID(root, launcherPath, found) && found == want) {
                return true;
            }
        }
        const TModalResult answer = Application().MessageDlg(
            message, Application().Title(), TMsgDlgType::None, TMsgDlgButtons::OKCancel);
        if (answer != TModalResult::OK) {
            return false;
        }
    }
}

} // namespace gsp
