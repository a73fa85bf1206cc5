/*
 * Launches a script-declared application along the first route that applies: straight from the
 * disc, through a Start-menu entry, from the folder recorded or found for its installation, or by
 * running its installer. Every route ends in RunFile or RunShortcut. A not-found result offers
 * Retry in a dialog, a failure shows a fixed message, and a start closes the launcher when
 * CloseLauncherAfterRunning is set. Launch stores its wait flag in m_wait, which the later helpers
 * read, and holds the busy cursor for the whole call.
 */
#include "applications/ScriptApplication.h"

#include "applications/DiscRequest.h"
#include "applications/LaunchText.h"
#include "framework/Application.h"
#include "platform/PathText.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/ShellHelpers.h"

namespace gsp {

namespace {

const char* const kAppNotFound =
    "The application you have selected could not be found.  If you have removed the disc from "
    "the drive please insert it again and click Retry.";
const char* const kAppFailed =
    "There was an unexpected error accessing the application you have selected.";
const char* const kInstallerNotFound =
    "The installer for the application you have selected could not be found.  If you have "
    "removed the disc from the drive please insert it again and click Retry.";
const char* const kInstallerFailed =
    "There was an unexpected error launching the installer for the application you have "
    "selected.";
const char* const kNoCDNumber = "No appropriate value has been assigned to the \"CDNumber\" "
                                "variable, application could not be launched";

// Show value passed to the shell for a normal window; OPENFILE passes the same 1.
constexpr int kShowNormal = 1;

TModalResult ErrorBox(const std::string& text, TMsgDlgButtons buttons) {
    return Application().MessageDlg(text, "Error", TMsgDlgType::Error, buttons);
}

// Empty names and names holding "*" or "?" are reported missing before the file system is asked,
// so a pattern never counts as an existing file.
bool FileExists(const std::string& path) {
    return !path.empty() && path.find_first_of("*?") == std::string::npos &&
           FileExistsNotFolder(path);
}

// The hourglass for the whole launch, shown at once; the arrow again on every way out.
class TBusyCursor {
public:
    TBusyCursor() {
        // ProcessMessages makes the cursor change appear before the long work of the launch
        // starts, and again when it ends.
        Application().SetCursor(TCursor::Wait);
        Application().ProcessMessages();
    }
    ~TBusyCursor() {
        Application().SetCursor(TCursor::Arrow);
        Application().ProcessMessages();
    }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Waits for a started program without a time limit; the handle goes with it.
void WaitFor(std::unique_ptr<IProcess> process) {
    // Returns only when the process ends; the process object is destroyed when this function
    // returns.
    process->Wait();
}

} // namespace

TScriptApplication::TScriptApplication(std::string name, std::unique_ptr<IApplicationHost> host)
    : Name(std::move(name)), m_host(std::move(host)) {}

void TScriptApplication::Launch(bool wait) {
    // Must be set first: RunInstalled and LaunchInstaller read m_wait rather than taking the flag
    // as a parameter.
    m_wait = wait;
    TBusyCursor busy;
    // A false result ends the launch with no dialog from this function.
    if (!CheckDisc()) {
        return;
    }
    if (DirectFromCD) {
        std::string program = DirectFromCDFileName;
        // The drive written in the script is dropped and the launcher's drive is used, e.g.
        // "D:\Setup\run.exe" with launcher "E:\autorun.exe" loses "D:" and then "\", giving
        // "Setup\run.exe" and finally "E:\Setup\run.exe".
        if (const std::size_t colon = program.find(':'); colon != std::string::npos) {
            program.erase(0, colon + 1);
        }
        if (!program.empty() && program.front() == '\\') {
            program.erase(0, 1);
        }
        program = ExtractFileDrive(m_host->LauncherPath()) + "\\" + program;
        TRunResult result = RunFile(program, DirectFromCDParameters, wait);
        // Leaves the loop either when a retry finds the file or when the user cancels; rrCancelled
        // then falls through every later test with no message.
        while (result == TRunResult::rrNotFound) {
            if (ErrorBox(kAppNotFound, TMsgDlgButtons::RetryCancel) == TModalResult::Retry) {
                result = RunFile(program, DirectFromCDParameters, wait);
            } else {
                result = TRunResult::rrCancelled;
            }
        }
        if (result == TRunResult::rrFailed) {
            ErrorBox(kAppFailed, TMsgDlgButtons::OK);
        }
        if (result == TRunResult::rrStarted && CloseLauncherAfterRunning) {
            m_host->CloseLauncher();
        }
        return;
    }
    // "START MENU:" is 11 characters long, so the entry passed on is everything after it.
    if (StartsWithText(FileToRun, "START MENU:")) {
        // A Start-menu entry is opened, never waited for.
        if (FindStartMenuEntry(FileToRun.substr(11))) {
            if (CloseLauncherAfterRunning) {
                m_host->CloseLauncher();
            }
        } else {
            LaunchInstaller();
        }
        return;
    }
    std::string cdNumber;
    // Without a usable CDNumber the record key cannot be built, so no record, search or installer
    // is tried.
    if (!GetCDNumber(cdNumber)) {
        ErrorBox(kNoCDNumber, TMsgDlgButtons::OK);
        return;
    }
    const std::string recorded = ReadInstalledPath(cdNumber);
    // A recorded path is used only when its file name still equals UniqueFileName (ASCII case
    // ignored); any other record falls through to a new search.
    if (!recorded.empty() && SameTextAscii(ExtractFileName(recorded), UniqueFileName)) {
        RunInstalled(recorded);
        return;
    }
    std::string found;
    if (FindInstalledApplication(found)) {
        // The found path is recorded before running, so the next launch takes the recorded branch
        // and skips the search.
        WriteInstalledPath(found);
        RunInstalled(found);
    } else {
        LaunchInstaller();
    }
}

bool TScriptApplication::CheckDisc() {
    // A blank CDID, after trimming, means the application needs no particular disc.
    if (TrimControl(CDID).empty()) {
        return true;
    }
    return RequestDisc(CDID, InsertCDMessage, false, m_host->LauncherPath());
}

void TScriptApplication::RunInstalled(const std::string& uniquePath) {
    // FileToRun is relative to the folder holding the unique file; "SHORTCUT:" is 9 characters
    // long and marks a shortcut to be opened through its own target.
    const std::string base = ExtractFilePath(uniquePath);
    std::string file = FileToRun;
    const bool shortcut = StartsWithText(file, "SHORTCUT:");
    if (shortcut) {
        file.erase(0, 9);
    }
    const std::string target = CombinePath(base, file);
    // A missing target is treated as not installed and leads to the installer, not to an error
    // box.
    if (!FileExists(target)) {
        LaunchInstaller();
        return;
    }
    bool ok = false;
    if (shortcut) {
        ok = RunShortcut(target, m_wait);
    } else {
        const std::string parameters =
            ExpandPlaceholders(FileToRunParameters, target, m_host->LauncherPath());
        ok = RunFile(target, parameters, m_wait) == TRunResult::rrStarted;
    }
    if (!ok) {
        ErrorBox(kAppFailed, TMsgDlgButtons::OK);
    } else if (CloseLauncherAfterRunning) {
        m_host->CloseLauncher();
    }
}

void TScriptApplication::LaunchInstaller() {
    // The disc is checked again, so a disc removed after Launch began is asked for once more.
    if (!CheckDisc()) {
        return;
    }
    const std::string launcher = m_host->LauncherPath();
    std::string installer = InstallerFileName;
    // No colon: the installer is relative to the launcher's folder, e.g. "Setup\x.exe" with
    // launcher "E:\Menu\l.exe" gives "E:\Menu\Setup\x.exe"; "DRIVE ROOT:Setup\x.exe" gives
    // "E:\Setup\x.exe".
    const std::size_t colon = installer.find(':');
    std::string base = ExtractFilePath(launcher);
    if (colon != std::string::npos) {
        // Whatever stands before the colon goes, a drive letter included; only the
        // two known prefixes choose the folder.
        if (TrimUpper(installer.substr(0, colon)) == "DRIVE ROOT") {
            base = ExtractFileDrive(launcher) + "\\";
        }
        installer.erase(0, colon + 1);
    }
    const std::string path = base + installer;
    TRunResult result = RunFile(path, std::string(), m_wait);
    // Cancel leaves silently; only Retry runs the installer again with the same path.
    while (result == TRunResult::rrNotFound) {
        if (ErrorBox(kInstallerNotFound, TMsgDlgButtons::RetryCancel) != TModalResult::Retry) {
            return;
        }
        result = RunFile(path, std::string(), m_wait);
    }
    if (result == TRunResult::rrFailed) {
        ErrorBox(kInstallerFailed, TMsgDlgButtons::OK);
    }
}

TRunResult TScriptApplication::RunFile(const std::string& path, const std::string& parameters,
                                       bool wait) {
    // A missing file returns before the current folder is changed.
    if (!FileExists(path)) {
        return TRunResult::rrNotFound;
    }
    const std::string folder = ExtractFilePath(path);
    // The program's folder stays the launcher's current folder afterwards.
    Platform().Files().SetCurrentDirectory(folder);
    if (wait) {
        std::unique_ptr<IProcess> process = RunExecutable(path, parameters, folder);
        if (!process) {
            return TRunResult::rrFailed;
        }
        WaitFor(std::move(process));
        return TRunResult::rrStarted;
    }
    const int result =
        Platform().Processes().ShellExecute("Open", path, parameters, folder, kShowNormal);
    // The shell's result counts as a start only above 32.
    return result > 32 ? TRunResult::rrStarted : TRunResult::rrFailed;
}

bool TScriptApplication::RunShortcut(const std::string& shortcutPath, bool wait) {
    const std::string target = GetShortcutTarget(shortcutPath, false);
    if (!FileExists(target)) {
        return false;
    }
    const std::string arguments = GetShortcutArguments(shortcutPath);
    // The shortcut's own working folder is used, not the folder of its target.
    const std::string folder = GetShortcutWorkingDirectory(shortcutPath);
    if (wait) {
        std::unique_ptr<IProcess> process = RunExecutable(target, arguments, folder);
        if (!process) {
            return false;
        }
        WaitFor(std::move(process));
        return true;
    }
    return Platform().Processes().ShellExecute("Open", target, arguments, folder, kShowNormal) > 32;
}

} // namespace gsp
