// NEWAPPLICATION, LAUNCH, LAUNCHANDWAIT and the application's properties.

#include "applications/ScriptApplication.h"
#include "applications/commands/ApplicationCommands.h"
#include "interpreter/CommandExecutor.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Properties.h"

#include <typeindex>

namespace gsp {

namespace {

// An application's view of the interpreter that declared it.
class TInterpreterHost : public IApplicationHost {
public:
    // Holds a reference only, so the interpreter must outlive every application created with this
    // host.
    explicit TInterpreterHost(TInterpreter& interpreter) : m_interpreter(interpreter) {}

    bool GetCDNumber(std::string& value) override {
        // Only a string variable named "CDNumber" counts; a missing one or one of another kind
        // gives false.
        auto* variable = dynamic_cast<TStringVariable*>(m_interpreter.FindObject("CDNumber"));
        if (variable == nullptr) {
            return false;
        }
        value = variable->Value;
        return true;
    }
    std::string LauncherPath() override { return m_interpreter.ProgramPath; }
    void CloseLauncher() override { m_interpreter.CloseLauncher(); }

private:
    TInterpreter& m_interpreter;
};

TOutcome NewApplication(TCommandCall& call) {
    // Exactly one parameter, the name, which becomes both the application's Name and the name it
    // is registered under.
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    const std::string& name = call.Name(0);
    call.Interpreter.Register(
        name, new TScriptApplication(name, std::make_unique<TInterpreterHost>(call.Interpreter)));
    return TOutcome::Success;
}

TOutcome Launch(TCommandCall& call) {
    // The cast relies on LAUNCH being registered below only for TScriptApplication's type.
    static_cast<TScriptApplication*>(call.Target)->Launch(false);
    return TOutcome::Success;
}

TOutcome LaunchAndWait(TCommandCall& call) {
    // Same as LAUNCH but passes true, so Launch waits for the program it starts.
    static_cast<TScriptApplication*>(call.Target)->Launch(true);
    return TOutcome::Success;
}

TScriptApplication& App(TObject& object) {
    return static_cast<TScriptApplication&>(object);
}

// A string property stored in one field.
template <std::string TScriptApplication::*Field>
TPropertyRow StringRow(std::string_view name, bool readable = true) {
    // With readable false the read kind is None, so the property can be set but not read;
    // INSERTCDMESSAGE is registered this way.
    return TPropertyRow{
        name,
        readable ? TValueKind::String : TValueKind::None,
        TValueKind::String,
        [](TObject& o) { return TValue::OfString(App(o).*Field); },
        [](TObject& o, const TValue& v, std::string&) {
            // Any string is accepted; the setter never reports an error.
            App(o).*Field = v.Str;
            return true;
        },
    };
}

template <bool TScriptApplication::*Field> TPropertyRow BoolRow(std::string_view name) {
    return TPropertyRow{
        name,
        TValueKind::Number,
        TValueKind::Number,
        [](TObject& o) { return TValue::OfNumber(App(o).*Field ? 1 : 0); },
        [](TObject& o, const TValue& v, std::string&) {
            // Any nonzero number sets the flag; reading gives back only 1 or 0.
            App(o).*Field = v.Number != 0;
            return true;
        },
    };
}

bool WriteUniqueNumber(TObject& o, const TValue& v, std::string& errorLead) {
    // The record's key joins CDNumber and UniqueNumber with "-".
    if (v.Str.find('-') != std::string::npos) {
        // The setter fails with this lead text and UniqueNumber keeps its old value.
        errorLead = "An application's unique number may not contain the \"-\" character. - line ";
        return false;
    }
    App(o).UniqueNumber = v.Str;
    return true;
}

} // namespace

void RegisterApplicationObjects(TCommandTables& commands, TPropertyTables& properties) {
    using T = TScriptApplication;
    commands.AddCommands({{"NEWAPPLICATION", NewApplication}});
    commands.AddMethods(typeid(T), {{"LAUNCH", Launch}, {"LAUNCHANDWAIT", LaunchAndWait}});
    // INSTALLED is read-only: its write kind is None and it has no setter, and each read asks
    // IsInstalled afresh.
    properties.Add(
        typeid(T),
        {
            StringRow<&T::Description>("DESCRIPTION"),
            StringRow<&T::FileToRun>("FILETORUN"),
            StringRow<&T::FileToRunParameters>("FILETORUNPARAMETERS"),
            StringRow<&T::DirectFromCDFileName>("DIRECTFROMCDFILENAME"),
            StringRow<&T::DirectFromCDParameters>("DIRECTFROMCDPARAMETERS"),
            StringRow<&T::InstallerFileName>("INSTALLERFILENAME"),
            StringRow<&T::UniqueFileName>("UNIQUEFILENAME"),
            TPropertyRow{"UNIQUENUMBER", TValueKind::String, TValueKind::String,
                         [](TObject& o) { return TValue::OfString(App(o).UniqueNumber); },
                         WriteUniqueNumber},
            StringRow<&T::CDID>("CDID"),
            StringRow<&T::InsertCDMessage>("INSERTCDMESSAGE", false),
            BoolRow<&T::DirectFromCD>("DIRECTFROMCD"),
            BoolRow<&T::CloseLauncherAfterRunning>("CLOSELAUNCHERAFTERRUNNING"),
            TPropertyRow{"INSTALLED", TValueKind::Number, TValueKind::None,
                         [](TObject& o) { return TValue::OfNumber(App(o).IsInstalled() ? 1 : 0); },
                         nullptr},
        });
}

void RegisterApplicationKinds(TCommandTables& commands, TPropertyTables& properties) {
    // Objects and properties first, then the system commands.
    RegisterApplicationObjects(commands, properties);
    RegisterSystemCommands(commands);
}

} // namespace gsp
