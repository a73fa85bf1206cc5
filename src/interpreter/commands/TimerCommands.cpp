/*
 * Adds the script's timer kind and bundles the timer, stopwatch and sound registrations into one
 * call. NEWTIMER registers a T_Timer. Its MILLISECONDS and ENABLED properties can be both read and
 * written as numbers through the lambdas added under typeid(T_Timer).
 */
#include "interpreter/CommandExecutor.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Properties.h"
#include "interpreter/ScriptTimer.h"
#include "interpreter/commands/Commands.h"

#include <typeindex>

namespace gsp {

namespace {

// Unchecked cast, only correct because these properties are added only under T_Timer's type index.
T_Timer& Timer(TObject& object) {
    return static_cast<T_Timer&>(object);
}

TOutcome NewTimer(TCommandCall& call) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    call.Interpreter.Register(call.Name(0), new T_Timer(call.Interpreter, call.Name(0)));
    return TOutcome::Success;
}

} // namespace

void RegisterTimerCommands(TCommandTables& commands, TPropertyTables& properties) {
    commands.AddCommands({{"NEWTIMER", NewTimer}});
    properties.Add(std::type_index(typeid(T_Timer)),
                   {
                       {"MILLISECONDS", TValueKind::Number, TValueKind::Number,
                        [](TObject& o) { return TValue::OfNumber(Timer(o).Milliseconds()); },
                        [](TObject& o, const TValue& v, std::string&) {
                            // The number is passed on unchanged. No range check is made here, so
                            // zero or negative values reach SetMilliseconds as given.
                            Timer(o).SetMilliseconds(v.Number);
                            return true;
                        }},
                       {"ENABLED", TValueKind::Number, TValueKind::Number,
                        [](TObject& o) { return TValue::OfNumber(Timer(o).Enabled() ? 1 : 0); },
                        [](TObject& o, const TValue& v, std::string&) {
                            // Any nonzero value enables the timer. The getter reports it back as 1
                            // or 0.
                            Timer(o).SetEnabled(v.Number != 0);
                            return true;
                        }},
                   });
}

// Registers the three kinds in a fixed order: timers, then stopwatches, then sounds.
void RegisterTimeAndSoundKinds(TCommandTables& commands, TPropertyTables& properties) {
    RegisterTimerCommands(commands, properties);
    RegisterStopwatchCommands(commands, properties);
    RegisterSoundCommands(commands, properties);
}

} // namespace gsp
