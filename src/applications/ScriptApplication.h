#pragma once

#include "applications/ApplicationHost.h"
#include "framework/Object.h"

#include <memory>
#include <string>

namespace gsp {

// The record file shared by every disc that uses this launcher on the machine,
// kept in the Windows folder: where each installed application was found
// (section "Apps") and the script's own values (section "Storage").
inline constexpr const char* kRecordFile = "Wrenfold.ini";

enum class TRunResult { rrStarted, rrNotFound, rrFailed, rrCancelled };

// An application of the disc, declared by the script (NEWAPPLICATION) and filled
// in through its properties. Launch runs it from the disc, through the Start
// menu, from where it was installed, or runs its installer; every failure is
// shown to the user in a fixed dialog.
class TScriptApplication : public TObject {
public:
    TScriptApplication(std::string name, std::unique_ptr<IApplicationHost> host);

    std::string Name;
    bool CloseLauncherAfterRunning = false;
    std::string FileToRun;
    std::string DirectFromCDFileName;
    std::string InstallerFileName;
    std::string UniqueFileName;
    std::string UniqueNumber; // never contains "-": the record's key uses it as separator
    bool DirectFromCD = false;
    std::string Description;
    std::string DirectFromCDParameters;
    std::string FileToRunParameters;
    std::string InsertCDMessage;
    std::string CDID;

    // Starts the application (Wait: and waits for the program it starts to end).
    void Launch(bool wait);
    // True when the record names a place for this application on this disc (the
    // file itself is not looked at); never for an application run from the disc.
    bool IsInstalled();

    // Installed-application record ("Apps" of kRecordFile), keyed by the script's
    // CDNumber, "-" and UniqueNumber; an older key without "-" is still read.
    bool GetCDNumber(std::string& value);
    std::string ReadInstalledPath(const std::string& cdNumber);
    void WriteInstalledPath(const std::string& path);

    // Looks for UniqueFileName in the Start menu, then in Program Files, then on
    // every fixed drive from A: to Z:; the first file found, depth first, wins.
    bool FindInstalledApplication(std::string& path);
    // Finds and opens the Start-menu entry Entry (FileToRun after "START MENU:").
    bool FindStartMenuEntry(std::string entry);
    bool OpenStartMenuEntry(const std::string& path);
    bool SearchFolderForEntry(const std::string& folder, const std::string& upperName);

    bool CheckDisc();
    void LaunchInstaller();
    void RunInstalled(const std::string& uniquePath);
    TRunResult RunFile(const std::string& path, const std::string& parameters, bool wait);
    bool RunShortcut(const std::string& shortcutPath, bool wait);

    IApplicationHost& Host() { return *m_host; }

private:
    std::unique_ptr<IApplicationHost> m_host;
    bool m_wait = false; // the Wait flag of the running Launch
};

} // namespace gsp
