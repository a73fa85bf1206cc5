#pragma once

#include "framework/Form.h"
#include "framework/Timer.h"
#include "interpreter/Interpreter.h"

#include <memory>
#include <string>
#include <vector>

namespace gsp {

// What the program was started with: its own full path (Windows form) and its
// command-line arguments after the program name.
struct TStartupEnvironment {
    std::string ProgramPath;
    std::vector<std::string> Arguments;
};

// The hidden start-up form. It owns the interpreter, finds and loads the script
// once it is shown, runs "First", "AutoCreate" and "Start", and closes when the
// script stops the launcher; closing it ends the program.
class TMainForm : public TForm {
public:
    explicit TMainForm(TStartupEnvironment environment); // FormCreate
    ~TMainForm() override;                               // FormDestroy

    TTimer StartTimer;
    std::unique_ptr<TInterpreter> Interpreter;

    // The script the start sequence found, or empty.
    const std::string& ScriptPath() const { return m_scriptPath; }

private:
    void FormShow();
    void StartTimerTimer();
    void InterpreterStop();
    void FormCloseQuery(bool& canClose);

    TStartupEnvironment m_environment;
    std::string m_scriptPath;
};

// The script the launcher runs: the first argument (relative to the program's
// folder when it has no colon), else "launcher.gsp" in the program's folder, else
// the first ".GSP" entry there. Empty when there is none.
std::string FindScript(const TStartupEnvironment& environment);

} // namespace gsp
