#include "launcher/core/HeadlessRun.h"

#include "base/Exception.h"
#include "framework/Application.h"
#include "framework/headless/HeadlessBackend.h"
#include "launcher/core/EventsFile.h"
#include "launcher/core/HeadlessOptions.h"
#include "launcher/core/MainForm.h"
#include "launcher/core/ObjectKinds.h"
#include "platform/PathText.h"
#include "platform/Stopwatch.h"
#include "platform/headless/HeadlessPlatform.h"
#include "presentation/BmpWriter.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

namespace gsp {

namespace fs = std::filesystem;

namespace {

// A fresh empty folder for the default C: drive, removed at the end of the run.
class TTempFolder {
public:
    TTempFolder() {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("gsp-headless-" + std::to_string(random()));
            std::error_code ec;
            if (fs::create_directory(candidate, ec)) {
                m_path = candidate.string();
            }
        }
    }
    ~TTempFolder() {
        if (!m_path.empty()) {
            std::error_code ec;
            fs::remove_all(m_path, ec);
        }
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw Exception("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

void MapDrive(THeadlessPlatform& platform, const THeadlessOptions::DriveSpec& drive) {
    std::error_code ec;
    const std::string host = fs::absolute(drive.HostDir, ec).lexically_normal().string();
    platform.Drives().Map(drive.Letter, host.empty() ? drive.HostDir : host,
                          ParseDriveType(drive.Type));
}

class THeadlessRun {
public:
    THeadlessRun(THeadlessOptions options, std::ostream& out)
        : m_options(std::move(options)),
          m_backend(&out, m_options.ScreenWidth, m_options.ScreenHeight),
          m_platform([this] { return m_backend.Now(); },
                     [this](const std::string& line) { m_backend.Trace(line); }) {}

    int Run(std::ostream& err);

private:
    bool SetUpDrives(std::ostream& err, std::string& scriptArgument);
    void Play(const THeadlessEvent& event);
    void Snapshot(const THeadlessEvent& event);

    THeadlessOptions m_options;
    THeadlessBackend m_backend;
    THeadlessPlatform m_platform;
    std::optional<TTempFolder> m_tempC; // made only when C: is the default drive
    std::ostream* m_err = nullptr;
};

bool THeadlessRun::SetUpDrives(std::ostream& err, std::string& scriptArgument) {
    std::error_code ec;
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
        if (!Application().Terminated()) {
            m_backend.ButtonDown(TMouseButton::Left);
        }
        if (!Application().Terminated()) {
            m_backend.ButtonUp(TMouseButton::Left);
        }
        break;
    case THeadlessEvent::Kind::Answer: {
        THeadlessBackend::Answer answer{event.Answer, event.Ms, {}};
        if (event.ChangesDrive) {
            const THeadlessOptions::DriveSpec drive = event.Drive;
            answer.BeforePress = [this, drive] {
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
    // A window that has never painted shows its black background.
    TBitmap frame = window->Surface();
    if (frame.Width() != window->Width() || frame.Height() != window->Height()) {
        frame.SetSize(window->Width(), window->Height());
    }
    const std::vector<std::uint8_t> bytes = EncodeBmp24(frame);
    std::ofstream out(event.HostFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        *m_err << "launcher: events line " << event.Line << ": cannot write " << event.HostFile
               << '\n';
    }
}

int THeadlessRun::Run(std::ostream& err) {
    m_err = &err;
    std::vector<THeadlessEvent> events;
    if (!m_options.EventsFile.empty()) {
        try {
            events = ParseEvents(ReadHostFile(m_options.EventsFile), m_options.EventsFile);
        } catch (const std::exception& e) {
            err << "launcher: " << e.what() << '\n';
            return 2;
        }
    }
    TStartupEnvironment environment;
    if (!SetUpDrives(err, environment.Arguments.emplace_back())) {
        return 2;
    }
    if (!m_options.Script) {
        environment.Arguments.clear();
    }
    environment.ProgramPath = m_options.ProgramPath;
    for (const std::string& name : m_options.HeldMutexes) {
        m_platform.HoldMutex(name);
    }
    m_platform.SetConfigFolder(m_options.ConfigDir);
    m_platform.SetOsVersion(m_options.OsMajor, m_options.OsMinor);

    RegisterObjectKinds();
    Application().SetBackend(&m_backend);
    Application().Reset();
    SetPlatform(&m_platform);
    Application().InitTitle(" ");

    // The stopwatches' wrap check runs once an hour on the message loop.
    TTimer nudgerTimer;
    nudgerTimer.SetInterval(TStopWatchNudger::kIntervalMs);
    nudgerTimer.SetEnabled(TStopWatchNudger::Instance().TimerEnabled());
    nudgerTimer.OnTimer = [] { TStopWatchNudger::Instance().Tick(); };
    TStopWatchNudger::Instance().OnTimerEnabled = [&nudgerTimer](bool on) {
        nudgerTimer.SetEnabled(on);
    };

    std::size_t next = 0;
    // Answers that stand before every other event answer the start-up dialogs.
    while (next < events.size() && events[next].What == THeadlessEvent::Kind::Answer) {
        Play(events[next++]);
    }
    {
        auto* form = new TMainForm(environment);
        Application().SetMainForm(form);
        form->Interpreter->TraceCalls = true;
        form->Show();
        m_backend.AdvanceBy(form->StartTimer.Interval());
        for (; next < events.size() && !Application().Terminated(); ++next) {
            Play(events[next]);
        }
        if (!Application().Terminated() && m_options.RunMs > 0) {
            m_backend.AdvanceBy(m_options.RunMs);
        }
        if (!Application().Terminated()) {
            form->Close();
        }
        delete form;
    }
    TStopWatchNudger::Instance().OnTimerEnabled = nullptr;
    m_backend.Trace("end");
    SetPlatform(nullptr);
    Application().SetBackend(nullptr);
    return 0;
}

} // namespace

int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    THeadlessOptions options;
    const std::string problem = ParseHeadlessOptions(args, options);
    if (!problem.empty()) {
        err << "launcher: " << problem << '\n'
            << "usage: launcher --headless [--events FILE] [--screen WxH] [--drive "
               "L:TYPE:HOSTDIR]...\n"
               "                          [--program WINPATH] [--config-dir HOSTDIR] [--hold-mutex "
               "NAME]\n"
               "                          [--os-version MAJOR.MINOR] [--run MS] [SCRIPT]\n";
        return 2;
    }
    THeadlessRun run(std::move(options), out);
    return run.Run(err);
}

} // namespace gsp
