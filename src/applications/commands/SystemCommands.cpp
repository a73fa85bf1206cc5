// Script commands that reach the system: the INI store, the version test, shell
// opening, waited program runs and disc requests.

#include "applications/DiscRequest.h"
#include "applications/LaunchText.h"
#include "applications/ScriptApplication.h"
#include "applications/commands/ApplicationCommands.h"
#include "applications/commands/IniNumber.h"
#include "interpreter/CommandExecutor.h"
#include "interpreter/Interpreter.h"
#include "platform/PathText.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/ShellHelpers.h"

namespace gsp {

namespace {

// Section for the script's own values; application records use another section of the same file.
const char* const kStorageSection = "Storage";

TOutcome SaveToIni(TCommandCall& call) {
    if (call.Count() != 2) {
        return TOutcome::WrongCount;
    }
    std::string key;
    std::string value;
    // The value may be a string or a number; either way it is written as text.
    if (!call.String(0, key) || !call.StringOrNumber(1, value)) {
        return TOutcome::WrongParameter;
    }
    // A store that cannot be written loses the value quietly; the script goes on.
    Platform().Ini().WriteString(kRecordFile, kStorageSection, key, value);
    return TOutcome::Success;
}

TOutcome LoadFromIni(TCommandCall& call) {
    if (call.Count() != 2) {
        return TOutcome::WrongCount;
    }
    std::string key;
    if (!call.String(0, key)) {
        return TOutcome::WrongParameter;
    }
    if (auto* number = call.Variable<TNumericVariable>(1)) {
        // Read with an empty default, so a missing key reaches ParseIniNumber as empty text and
        // the variable keeps its current value.
        const std::string text = Platform().Ini().ReadString(kRecordFile, kStorageSection, key, "");
        number->Value = ParseIniNumber(text, number->Value);
        return TOutcome::Success;
    }
    if (auto* text = call.Variable<TStringVariable>(1)) {
        // The variable's current value is the default, so a missing key leaves it unchanged.
        text->Value = Platform().Ini().ReadString(kRecordFile, kStorageSection, key, text->Value);
        return TOutcome::Success;
    }
    // A second parameter that is neither a numeric nor a string variable is rejected and nothing
    // is read.
    return TOutcome::WrongParameter;
}

TOutcome GetOsIsVistaOrAbove(TCommandCall& call) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    auto* variable = call.Variable<TNumericVariable>(0);
    if (variable == nullptr) {
        return TOutcome::WrongParameter;
    }
    const TOsVersion version = Platform().System().Version();
    constexpr std::uint32_t kPlatformNT = 2;
    // Gives 1 only for major version 6 or higher on the NT platform; every other pair gives 0.
    variable->Value = version.Major >= 6 && version.Platform == kPlatformNT ? 1 : 0;
    return TOutcome::Success;
}

// The parameters of OPENFILE and its siblings: file, parameters, folder.
struct TOpenRequest {
    std::string File;
    std::string Parameters;
    std::string Folder;
};

TOutcome ReadOpenRequest(TCommandCall& call, TOpenRequest& request) {
    if (call.Count() < 1 || call.Count() > 3) {
        return TOutcome::WrongCount;
    }
    // The folder defaults to the launcher's folder and is replaced only when a third parameter is
    // given.
    request.Folder = ExtractFilePath(call.Interpreter.ProgramPath);
    if (!call.String(0, request.File) ||
        (call.Count() >= 2 && !call.String(1, request.Parameters)) ||
        (call.Count() >= 3 && !call.String(2, request.Folder))) {
        return TOutcome::WrongParameter;
    }
    // Web addresses go to the shell as they stand; "https://" is one too.
    if (!StartsWithText(request.File, "HTTP://") && !StartsWithText(request.File, "HTTPS://")) {
        // Other names are resolved against the script, so a relative file can be written as in the
        // rest of the script.
        request.File = call.Interpreter.ResolveScriptPath(request.File).Path;
    }
    // The folder is always resolved, the default one included.
    request.Folder = call.Interpreter.ResolveScriptPath(request.Folder).Path;
    return TOutcome::Success;
}

TOutcome ShellOpen(TCommandCall& call, int show) {
    TOpenRequest request;
    const TOutcome outcome = ReadOpenRequest(call, request);
    if (outcome == TOutcome::Success) {
        // The shell's answer is not looked at: a file that does not open shows nothing.
        Platform().Processes().ShellExecute("Open", request.File, request.Parameters,
                                            request.Folder, show);
    }
    return outcome;
}

TOutcome OpenFile(TCommandCall& call) {
    return ShellOpen(call, 1);
}

TOutcome OpenFileMaximized(TCommandCall& call) {
    // Differs from OPENFILE only in the show value, 3, handed to the shell.
    return ShellOpen(call, 3);
}

TOutcome RunExecutableAndWait(TCommandCall& call) {
    TOpenRequest request;
    const TOutcome outcome = ReadOpenRequest(call, request);
    if (outcome == TOutcome::Success) {
        // A program that cannot be started is not reported; the command still returns Success,
        // without waiting.
        if (std::unique_ptr<IProcess> process =
                RunExecutable(request.File, request.Parameters, request.Folder)) {
            process->Wait();
        }
    }
    return outcome;
}

TOutcome RequestDiscCommand(TCommandCall& call, bool anyDrive, const char* resultName) {
    std::string id;
    std::string message;
    // A wrong count is a wrong parameter here too.
    if (call.Count() != 2 || !call.String(0, id) || !call.String(1, message)) {
        return TOutcome::WrongParameter;
    }
    const bool found = RequestDisc(id, message, anyDrive, call.Interpreter.ProgramPath);
    // The result variable is registered again on every call, holding 1 when the disc was found and
    // 0 otherwise.
    call.Interpreter.Register(resultName, new TNumericVariable(resultName, found ? 1 : 0));
    return TOutcome::Success;
}

TOutcome RequestDiscHere(TCommandCall& call) {
    // REQUESTDISC and REQUESTDISK differ only in the name of the result variable; the ANYDRIVE
    // forms pass true for any drive.
    return RequestDiscCommand(call, false, "RequestedDiscAvailable");
}
TOutcome RequestDiscAnyDrive(TCommandCall& call) {
    return RequestDiscCommand(call, true, "RequestedDiscAvailable");
}
TOutcome RequestDiskHere(TCommandCall& call) {
    return RequestDiscCommand(call, false, "RequestedDiskAvailable");
}
TOutcome RequestDiskAnyDrive(TCommandCall& call) {
    return RequestDiscCommand(call, true, "RequestedDiskAvailable");
}

} // namespace

void RegisterSystemCommands(TCommandTables& commands) {
    commands.AddCommands({
        {"SAVETOINI", SaveToIni},
        {"LOADFROMINI", LoadFromIni},
        {"GETOSISVISTAORABOVE", GetOsIsVistaOrAbove},
        {"OPENFILE", OpenFile},
        {"OPENFILEMAXIMIZED", OpenFileMaximized},
        {"RUNEXECUTABLEANDWAIT", RunExecutableAndWait},
        {"REQUESTDISC", RequestDiscHere},
        {"REQUESTDISCANYDRIVE", RequestDiscAnyDrive},
        {"REQUESTDISK", RequestDiskHere},
        {"REQUESTDISKANYDRIVE", RequestDiskAnyDrive},
    });
}

} // namespace gsp
