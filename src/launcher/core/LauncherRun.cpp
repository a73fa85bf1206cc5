#include "launcher/core/LauncherRun.h"

#include "framework/Application.h"
#include "framework/Backend.h"
#include "framework/Timer.h"
#include "launcher/core/MainForm.h"
#include "launcher/core/ObjectKinds.h"
#include "platform/Platform.h"
#include "platform/Stopwatch.h"

#include <memory>

namespace gsp {

namespace {

// Installs the backend, the platform and the trace sink for the length of a run, and
// takes them back however the run ends.
class TRunInstallation {
public:
    TRunInstallation(IFrameworkBackend& backend, IPlatform& platform, std::ostream* traceSink)
        : m_backend(backend) {
        backend.SetTraceSink(traceSink);
        Application().SetBackend(&backend);
        Application().Reset();
        SetPlatform(&platform);
    }
    ~TRunInstallation() {
        TStopWatchNudger::Instance().OnTimerEnabled = nullptr;
        SetPlatform(nullptr);
        Application().SetBackend(nullptr);
        m_backend.SetTraceSink(nullptr);
    }
    TRunInstallation(const TRunInstallation&) = delete;
    TRunInstallation& operator=(const TRunInstallation&) = delete;

private:
    IFrameworkBackend& m_backend;
};

} // namespace

void TMessageLoopDriver::Drive(TMainForm&) {
    Application().Run();
}

void RunLauncher(IFrameworkBackend& backend, IPlatform& platform, const TLauncherOptions& options,
                 ILauncherDriver& driver) {
    RegisterObjectKinds();
    const TRunInstallation installation(backend, platform, options.TraceSink);
    Application().InitTitle(" ");

    // The stopwatches' wrap check runs once an hour on the message loop.
    TTimer nudgerTimer;
    nudgerTimer.SetInterval(TStopWatchNudger::kIntervalMs);
    nudgerTimer.SetEnabled(TStopWatchNudger::Instance().TimerEnabled());
    nudgerTimer.OnTimer = [] { TStopWatchNudger::Instance().Tick(); };
    TStopWatchNudger::Instance().OnTimerEnabled = [&nudgerTimer](bool on) {
        nudgerTimer.SetEnabled(on);
    };

    driver.BeforeStart();
    {
        const std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>(
            TStartupEnvironment{options.ProgramPath, options.Arguments});
        Application().SetMainForm(form.get());
        form->Interpreter->TraceCalls = options.TraceCalls;
        form->Show();
        driver.Drive(*form);
        if (!Application().Terminated()) {
            form->Close();
        }
        // The script windows released by the close go before the interpreter.
        Application().ProcessReleases();
    }
    TStopWatchNudger::Instance().OnTimerEnabled = nullptr;
    Application().Trace("end");
}

} // namespace gsp
