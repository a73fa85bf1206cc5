/*
 * Finds the launcher's script and runs the hidden start-up form. The constructor sets the current
 * directory and makes the interpreter, showing the form arms a 100 ms timer whose first tick while
 * visible loads the script and runs its start procedures, and an interpreter stop closes the form
 * after its objects are cleared.
 */
#include "launcher/core/MainForm.h"

#include "base/TraceText.h"
#include "framework/Application.h"
#include "platform/PathText.h"
#include "platform/Platform.h"

namespace gsp {

namespace {

// The program's folder with a trailing "\".
std::string ProgramFolder(const std::string& programPath) {
    std::string folder = ExtractFilePath(programPath);
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

} // namespace

std::string FindScript(const TStartupEnvironment& environment) {
    const std::string folder = ProgramFolder(environment.ProgramPath);
    const bool hasArgument = !environment.Arguments.empty();
    std::string candidate;
    if (hasArgument) {
        candidate = environment.Arguments.front();
        // Without a colon the argument is relative: with program "C:\G\launcher.exe" and argument
        // "demo.gsp" the candidate is "C:\G\demo.gsp", while "D:\x.gsp" stays as given.
        if (candidate.find(':') == std::string::npos) {
            candidate = folder + candidate;
        }
    } else {
        candidate = folder + "launcher.gsp";
    }
    if (FileExistsNotFolder(candidate)) {
        return candidate;
    }
    // A named script that does not exist never falls back to the folder search.
    if (hasArgument) {
        return {};
    }
    for (const TDirEntry& entry : Platform().Files().FindFiles(folder + "*.*")) {
        if (!entry.IsDirectory && UpperAscii(ExtractFileExt(entry.Name)) == ".GSP") {
            return folder + entry.Name;
        }
    }
    return {};
}

TMainForm::TMainForm(TStartupEnvironment environment) : m_environment(std::move(environment)) {
    StartTimer.SetEnabled(false);
    StartTimer.SetInterval(100);
    StartTimer.OnTimer = [this] { StartTimerTimer(); };
    OnShow = [this] { FormShow(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };

    // The program's folder without its trailing "\" unless it is a drive root; a
    // failure is of no consequence.
    std::string folder = ExtractFilePath(m_environment.ProgramPath);
    // Example: "C:\G\" becomes "C:\G", while the drive root "C:\" keeps its backslash.
    if (folder.size() > 1 && folder.back() == '\\' && !(folder.size() == 3 && folder[1] == ':')) {
        folder.pop_back();
    }
    Platform().Files().SetCurrentDirectory(folder);

    Interpreter = std::make_unique<TInterpreter>();
    Interpreter->ProgramPath = m_environment.ProgramPath;
    Interpreter->OnStop = [this](TInterpreter&) { InterpreterStop(); };
}

TMainForm::~TMainForm() {
    // Reset first, so the interpreter, whose stop handler points back at this form, goes before
    // the form's other members and its base.
    Interpreter.reset();
}

void TMainForm::FormShow() {
    SetBounds(0, 0, 0, 0);
    StartTimer.SetEnabled(true);
}

void TMainForm::StartTimerTimer() {
    // A tick while the form is hidden leaves the timer enabled, so the start waits for a later
    // tick.
    if (!Visible()) {
        return;
    }
    // Disabled before anything else, so the start sequence runs once.
    StartTimer.SetEnabled(false);
    m_scriptPath = FindScript(m_environment);
    if (m_scriptPath.empty()) {
        Application().Terminate();
        return;
    }
    Application().Trace("start " + QuoteTraceText(m_scriptPath));
    Interpreter->LoadScript(m_scriptPath);
    for (const char* name : {"First", "AutoCreate", "Start"}) {
        Interpreter->CallProcedure(Interpreter->FindProcedure(name), true);
    }
}

void TMainForm::InterpreterStop() {
    Close();
}

void TMainForm::FormCloseQuery(bool& canClose) {
    Interpreter->ClearObjects();
    canClose = true;
}

} // namespace gsp
