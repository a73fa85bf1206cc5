#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gsp {

class IFrameworkBackend;
class IPlatform;
class TMainForm;

// What a run of the launcher is started with, whatever its backend.
struct TLauncherOptions {
    std::string ProgramPath;            // the launcher's own full path, in Windows form
    std::vector<std::string> Arguments; // the command line after the program name
    std::ostream* TraceSink = nullptr;  // also gets every trace line (--trace); not owned
    bool TraceCalls = false;            // report every procedure call to the trace
};

// What drives a run once its main form is shown. A desktop run hands that to the
// message loop; the headless run plays its events file.
class ILauncherDriver {
public:
    virtual ~ILauncherDriver() = default;

    // Before the main form exists, with the backend and platform installed: the place
    // to prepare what the start-up procedures will meet (queued dialog answers).
    virtual void BeforeStart() {}
    // After the main form was shown: lets its start timer fire (which runs the
    // start-up procedures), then delivers the user's input. When this returns and the
    // application is not terminated yet, the run closes the main form itself.
    virtual void Drive(TMainForm& form) = 0;
};

// The desktop runs' driver: the message loop, until the application terminates.
class TMessageLoopDriver : public ILauncherDriver {
public:
    void Drive(TMainForm& form) override;
};

// The start sequence every run shares: registers the object kinds, installs the
// backend and the platform, keeps the stopwatches' hourly wrap check on the message
// loop, makes and shows the main form, lets the driver run, closes and destroys the
// main form, reports "end" and uninstalls the backend and platform again. Neither
// the backend nor the platform is owned; both must outlive the call.
void RunLauncher(IFrameworkBackend& backend, IPlatform& platform, const TLauncherOptions& options,
                 ILauncherDriver& driver);

} // namespace gsp
