/*
 * Runs the launcher without a display. RunHeadless parses the options. THeadlessRun::Run then
 * loads the events, opens the trace file, maps drives, and configures the headless platform's
 * mutexes, config folder and OS version. Finally it hands the backend, platform and itself, as the
 * driver, to RunLauncher. Events are played by PlayNext, both from Drive's loop and from the
 * backend's pump during modal loops such as window drags. That makes m_next and m_clickUpPending
 * state shared by the two paths. The platform reads the backend's virtual clock and writes into
 * its trace.
 */
#include "launcher/core/HeadlessRun.h"

#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"
#include "launcher/core/EventsFile.h"
#include "launcher/core/HeadlessOptions.h"
#include "launcher/core/LauncherRun.h"
#include "launcher/core/MainForm.h"
#include "launcher/core/TempFolder.h"
#include "platform/PathText.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/BmpWriter.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace gsp {

namespace fs = std::filesystem;

namespace {

// If the absolute path cannot be formed, the result is empty and the HostDir text is mapped as
// given.
void MapDrive(THeadlessPlatform& platform, const THeadlessOptions::DriveSpec& drive) {
    std::error_code ec;
    const std::string host = fs::absolute(drive.HostDir, ec).lexically_normal().string();
    platform.Drives().Map(drive.Letter, host.empty() ? drive.HostDir : host,
                          ParseDriveType(drive.Type));
}

// The headless run: builds the headless backend, platform and drive table, then
// drives the shared start sequence with the events file.
class THeadlessRun : public ILauncherDriver {
public:
    // m_options is declared before m_backend, so it is moved in first and the backend reads the
    // final screen size. Reordering these members would break that.
    THeadlessRun(THeadlessOptions options, std::ostream& out)
        : m_options(std::move(options)),
          m_backend(&out, m_options.ScreenWidth, m_options.ScreenHeight),
          m_platform([this] { return m_backend.Now(); },
                     [this](const std::string& line) { m_backend.Trace(line); }) {
        // A window drag is a modal loop that goes on playing the events.
        m_backend.SetPump([this] { return PlayNext(); });
    }

    int Run(std::ostream& err);

    void BeforeStart() override;
    void Drive(TMainForm& form) override;

private:
    // With no --drive options, D: is a CD-ROM at the script's folder (or the current folder) and
    // C: is a fresh temporary folder. Any --drive option replaces both defaults. The script
    // argument is converted to Windows form when it names a host file.
    bool SetUpDrives(std::ostream& err, std::string& scriptArgument);
    // Plays the next event; false when none is left or the run is over.
    bool PlayNext();
    void Play(const THeadlessEvent& event);
    void Snapshot(const THeadlessEvent& event);

    THeadlessOptions m_options;
    THeadlessBackend m_backend;
    THeadlessPlatform m_platform;
    std::optional<TTempFolder> m_tempC; // made only when C: is the default drive
    // Set in Run before any event is played, and used by Snapshot to report problems.
    std::ostream* m_err = nullptr;
    std::vector<THeadlessEvent> m_events;
    std::size_t m_next = 0;        // the next event to play
    // Set while a click's down is being played, so that a drag's pump plays the matching up next.
    bool m_clickUpPending = false; // a click's up, not yet played
};

bool THeadlessRun::SetUpDrives(std::ostream& err, std::string& scriptArgument) {
    std::error_code ec;
    // Only a script that exists as a host file is translated. Any other text is passed to the
    // launcher unchanged, as a Windows path.
    const bool hostScript = m_options.Script && fs::is_regular_file(*m_options.Script, ec);
    if (m_options.Drives.empty()) {
        const fs::path scriptFolder =
            hostScript ? fs::absolute(*m_options.Script, ec).parent_path() : fs::current_path(ec);
        m_platform.Drives().Map('D', scriptFolder.lexically_normal().string(), TDriveType::CdRom);
        m_tempC.emplace();
        if (m_tempC->Path().empty()) {
            err << "launcher: cannot create a temporary folder for drive C:\n";
            return false;
        }
        m_platform.Drives().Map('C', m_tempC->Path(), TDriveType::Fixed);
    }
    for (const auto& drive : m_options.Drives) {
        MapDrive(m_platform, drive);
    }
    if (m_options.Script) {
        scriptArgument = *m_options.Script;
        if (hostScript) {
            scriptArgument = m_platform.Drives().ToWindows(*m_options.Script);
            if (scriptArgument.empty()) {
                err << "launcher: the script " << *m_options.Script << " lies on no mapped drive\n";
                return false;
            }
        }
    }
    // The default program path follows the script's drive: "E:\x.gsp" gives "E:\launcher.exe", and
    // anything without a drive letter gives "D:\launcher.exe".
    if (m_options.ProgramPath.empty()) {
        const std::string drive = scriptArgument.size() >= 2 && scriptArgument[1] == ':'
                                      ? scriptArgument.substr(0, 2)
                                      : "D:";
        m_options.ProgramPath = drive + "\\launcher.exe";
    }
    return true;
}

void THeadlessRun::Play(const THeadlessEvent& event) {
    switch (event.What) {
    case THeadlessEvent::Kind::Wait:
        m_backend.AdvanceBy(event.Ms);
        break;
    case THeadlessEvent::Kind::Move:
        m_backend.MoveCursor(event.X, event.Y);
        break;
    case THeadlessEvent::Kind::Down:
        m_backend.ButtonDown(event.Button);
        break;
    case THeadlessEvent::Kind::Up:
        m_backend.ButtonUp(event.Button);
        break;
    case THeadlessEvent::Kind::Click:
        m_backend.MoveCursor(event.X, event.Y);
        // The move may already have ended the run, in which case no button is pressed.
        if (!Application().Terminated()) {
            // A drag that the down starts ends with the click's own up, the next
            // thing the drag's pump plays.
            m_clickUpPending = true;
            m_backend.ButtonDown(TMouseButton::Left);
        }
        // If the down started a drag, the pump has already played the up and cleared the flag, so
        // no second up is sent here.
        if (m_clickUpPending && !Application().Terminated()) {
            m_clickUpPending = false;
            m_backend.ButtonUp(TMouseButton::Left);
        }
        // Cleared in any case, so a click cut short by termination leaves nothing pending for
        // PlayNext.
        m_clickUpPending = false;
        break;
    case THeadlessEvent::Kind::Answer: {
        THeadlessBackend::Answer answer{event.Answer, event.Ms, {}};
        if (event.ChangesDrive) {
            // Copied into the lambda, which runs later when the dialog is answered, just before
            // the button is pressed.
            const THeadlessOptions::DriveSpec drive = event.Drive;
            answer.BeforePress = [this, drive] {
                // An empty Type is an eject and unmaps the letter. Otherwise the drive is mapped
                // again with the new folder and type.
                if (drive.Type.empty()) {
                    m_platform.Drives().Unmap(drive.Letter);
                } else {
                    MapDrive(m_platform, drive);
                }
            };
        }
        m_backend.QueueAnswer(std::move(answer));
        break;
    }
    case THeadlessEvent::Kind::ExitCode:
        // Negative codes wrap around: -1 is reported as 4294967295.
        m_platform.SetExitCode(event.Text, static_cast<std::uint32_t>(event.Code));
        break;
    case THeadlessEvent::Kind::Snapshot:
        Snapshot(event);
        break;
    case THeadlessEvent::Kind::Close:
        if (TForm* form = Application().MainForm()) {
            form->Close();
        }
        break;
    }
}

void THeadlessRun::Snapshot(const THeadlessEvent& event) {
    TForm* window = nullptr;
    // The last matching window still shown wins, and names are compared regardless of ASCII case.
    for (TForm* form : Application().Forms()) {
        if (!form->Released() && SameTextAscii(form->TraceName(), event.Text)) {
            window = form;
        }
    }
    if (window == nullptr) {
        *m_err << "launcher: events line " << event.Line << ": no window named " << event.Text
               << " to snapshot\n";
        return;
    }
    // A window that has never painted shows its black background, and so does
    // everything outside the window's shape (the snapshot shows the window alone,
    // not what lies behind it).
    TBitmap frame = window->Surface();
    // The surface is brought to the window's current size before encoding.
    if (frame.Width() != window->Width() || frame.Height() != window->Height()) {
        frame.SetSize(window->Width(), window->Height());
    }
    // An empty region means the window has no shape, so every pixel is kept.
    if (!window->Region().empty()) {
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                if (!window->ShapeContains(x, y)) {
                    frame.SetPixel(x, y, 0);
                }
            }
        }
    }
    const std::vector<std::uint8_t> bytes = EncodeBmp24(frame);
    std::ofstream out(event.HostFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A write failure is reported, but the run goes on with the next event.
    if (!out) {
        *m_err << "launcher: events line " << event.Line << ": cannot write " << event.HostFile
               << '\n';
    }
}

bool THeadlessRun::PlayNext() {
    // A click's pending up is played before any new event.
    if (m_clickUpPending && !Application().Terminated()) {
        m_clickUpPending = false;
        m_backend.ButtonUp(TMouseButton::Left);
        return true;
    }
    // False ends both Drive's loop and a modal loop's pumping.
    if (m_next >= m_events.size() || Application().Terminated()) {
        return false;
    }
    Play(m_events[m_next++]);
    return true;
}

// Only answers at the very start are played here. An answer after any other event waits for Drive.
void THeadlessRun::BeforeStart() {
    // Answers that stand before every other event answer the start-up dialogs.
    while (m_next < m_events.size() && m_events[m_next].What == THeadlessEvent::Kind::Answer) {
        Play(m_events[m_next++]);
    }
}

void THeadlessRun::Drive(TMainForm& form) {
    // The start timer's interval elapses first, before any event is played.
    m_backend.AdvanceBy(form.StartTimer.Interval());
    while (PlayNext()) {
    }
    // The extra --run time is added only if the events did not end the run.
    if (!Application().Terminated() && m_options.RunMs > 0) {
        m_backend.AdvanceBy(m_options.RunMs);
    }
}

int THeadlessRun::Run(std::ostream& err) {
    m_err = &err;
    if (!m_options.EventsFile.empty()) {
        try {
            // A missing or malformed events file stops the run with status 2 before anything is
            // shown.
            m_events = ParseEvents(ReadEventsFile(m_options.EventsFile), m_options.EventsFile);
        } catch (const std::exception& e) {
            err << "launcher: " << e.what() << '\n';
            return 2;
        }
    }
    std::optional<std::ofstream> traceFile;
    if (!m_options.TraceFile.empty()) {
        traceFile.emplace(m_options.TraceFile, std::ios::binary | std::ios::trunc);
        if (!*traceFile) {
            err << "launcher: cannot write the trace file " << m_options.TraceFile << '\n';
            return 2;
        }
    }
    TLauncherOptions launch;
    // An empty first argument is added for SetUpDrives to fill. It is removed again when no script
    // was given.
    if (!SetUpDrives(err, launch.Arguments.emplace_back())) {
        return 2;
    }
    if (!m_options.Script) {
        launch.Arguments.clear();
    }
    launch.ProgramPath = m_options.ProgramPath;
    launch.TraceSink = traceFile ? &*traceFile : nullptr;
    // Headless runs always trace procedure calls, even when there is no trace file.
    launch.TraceCalls = true;
    for (const std::string& name : m_options.HeldMutexes) {
        m_platform.HoldMutex(name);
    }
    m_platform.SetConfigFolder(m_options.ConfigDir);
    m_platform.SetOsVersion(m_options.OsMajor, m_options.OsMinor);
    RunLauncher(m_backend, m_platform, launch, *this);
    return 0;
}

} // namespace

// Returns 2 with the usage text on stderr for bad options, otherwise Run's status.
int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    THeadlessOptions options;
    const std::string problem = ParseHeadlessOptions(args, options);
    if (!problem.empty()) {
        err << "launcher: " << problem << '\n' << HeadlessUsage();
        return 2;
    }
    THeadlessRun run(std::move(options), out);
    return run.Run(err);
}

} // namespace gsp
