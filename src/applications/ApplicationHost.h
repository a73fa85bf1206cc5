#pragma once

#include <string>

namespace gsp {

// What an application object needs from the script that declared it: the
// script's "CDNumber" string variable, the launcher's own path, and the one way to
// end the launcher. The script-command layer implements it over the interpreter.
class IApplicationHost {
public:
    virtual ~IApplicationHost() = default;

    // True, with its text, when the script holds a string variable "CDNumber"
    // (looked up anew on each call; a numeric variable does not count).
    virtual bool GetCDNumber(std::string& value) = 0;
    // The launcher executable's full Windows-form path.
    virtual std::string LauncherPath() = 0;
    // Runs "Launcher_Close" when the script has it, then requests the stop.
    virtual void CloseLauncher() = 0;
};

} // namespace gsp
