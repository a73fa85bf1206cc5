/*
 * Registers the script's general commands, which work on the application window rather than on a
 * script object. Each handler checks the parameter count before the parameter's kind, so a wrong
 * count is reported as WrongCount even when the parameter is also of the wrong kind. MESSAGE,
 * ERROR and WARNING all go through ShowBox and differ only in the dialog type and caption they
 * pass.
 */
#include "framework/Application.h"
#include "interpreter/CommandExecutor.h"
#include "interpreter/Interpreter.h"
#include "interpreter/commands/Commands.h"

namespace gsp {

namespace {

// ENDIF succeeds without doing anything and accepts any number of parameters.
TOutcome EndIf(TCommandCall&) {
    return TOutcome::Success;
}

TOutcome SetTitle(TCommandCall& call) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    std::string title;
    if (!call.String(0, title)) {
        return TOutcome::WrongParameter;
    }
    Application().SetTitle(title);
    return TOutcome::Success;
}

TOutcome ShowBox(TCommandCall& call, TMsgDlgType type, const std::string& caption) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    std::string text;
    // StringOrNumber also accepts a number, so a numeric result can be shown directly in the box.
    if (!call.StringOrNumber(0, text)) {
        return TOutcome::WrongParameter;
    }
    Application().MessageDlg(text, caption, type, TMsgDlgButtons::OK);
    return TOutcome::Success;
}

TOutcome Message(TCommandCall& call) {
    // The caption is read at call time, so a MESSAGE after SETTITLE uses the new title.
    return ShowBox(call, TMsgDlgType::None, Application().Title());
}

TOutcome Error(TCommandCall& call) {
    return ShowBox(call, TMsgDlgType::Error, "Error");
}

TOutcome Warning(TCommandCall& call) {
    return ShowBox(call, TMsgDlgType::Warning, "Warning");
}

TOutcome CloseLauncher(TCommandCall& call) {
    call.Interpreter.CloseLauncher();
    return TOutcome::Success;
}

TOutcome MinimizeLauncher(TCommandCall&) {
    Application().Minimize();
    return TOutcome::Success;
}

} // namespace

void RegisterGeneralCommands(TCommandTables& tables) {
    tables.AddCommands({
        {"ENDIF", EndIf},
        {"SETTITLE", SetTitle},
        {"MESSAGE", Message},
        {"ERROR", Error},
        {"WARNING", Warning},
        {"CLOSELAUNCHER", CloseLauncher},
        {"MINIMIZELAUNCHER", MinimizeLauncher},
    });
}

} // namespace gsp
