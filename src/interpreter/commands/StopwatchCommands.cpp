/*
 * Adds the script's stopwatch kind. NEWSTOPWATCH registers a T_Stopwatch, and its methods and
 * properties are keyed by typeid(T_Stopwatch). Watch reaches the TStopwatch inside a stopwatch
 * object. The five parameterless methods share the Run template, which is instantiated once per
 * TStopwatch member function. MILLISECONDS is read-only, marked by a write kind of None and a null
 * setter. ACTIVE and PAUSED are read as 1 or 0 and written from any number.
 */
#include "interpreter/CommandExecutor.h"
#include "interpreter/Interpreter.h"
#include "interpreter/Properties.h"
#include "interpreter/ScriptStopwatch.h"
#include "interpreter/commands/Commands.h"

#include <typeindex>

namespace gsp {

namespace {

// Watch takes a plain TObject so that both the method handlers (call.Target) and the property
// lambdas can use it. The cast is unchecked.
TStopwatch& Watch(TObject& object) {
    return static_cast<T_Stopwatch&>(object).Stopwatch;
}

TOutcome NewStopwatch(TCommandCall& call) {
    if (call.Count() != 1) {
        return TOutcome::WrongCount;
    }
    // Unlike a sound, the stopwatch is also given the interpreter.
    call.Interpreter.Register(call.Name(0), new T_Stopwatch(call.Interpreter, call.Name(0)));
    return TOutcome::Success;
}

// START, STOP, RESET, PAUSE and UNPAUSE ignore their parameters.
template <void (TStopwatch::*Operation)()> TOutcome Run(TCommandCall& call) {
    (Watch(*call.Target).*Operation)();
    return TOutcome::Success;
}

// Any fault here, count or kind, is the plain failure.
TOutcome AdjustMilliseconds(TCommandCall& call) {
    std::int32_t ms = 0;
    // Because of the short circuit, Number is not tried when the count is wrong. A call with two
    // parameters therefore returns Failed, not WrongCount.
    if (call.Count() != 1 || !call.Number(0, ms)) {
        return TOutcome::Failed;
    }
    Watch(*call.Target).AdjustMilliseconds(ms);
    return TOutcome::Success;
}

} // namespace

void RegisterStopwatchCommands(TCommandTables& commands, TPropertyTables& properties) {
    commands.AddCommands({{"NEWSTOPWATCH", NewStopwatch}});
    const std::type_index kind(typeid(T_Stopwatch));
    commands.AddMethods(kind, {
                                  {"START", Run<&TStopwatch::Start>},
                                  {"STOP", Run<&TStopwatch::Stop>},
                                  {"RESET", Run<&TStopwatch::Reset>},
                                  {"PAUSE", Run<&TStopwatch::Pause>},
                                  {"UNPAUSE", Run<&TStopwatch::Unpause>},
                                  {"ADJUSTMILLISECONDS", AdjustMilliseconds},
                              });
    // Each entry gives the name, read kind, write kind, getter and setter. MILLISECONDS pairs a
    // write kind of None with a null setter.
    properties.Add(kind,
                   {
                       // The low 32 bits of the 64-bit count.
                       {"MILLISECONDS", TValueKind::Number, TValueKind::None,
                        [](TObject& o) {
                            // The count is cut to 32 bits: 2^32 + 5 ms reads as 5. Past 2147483647
                            // ms (about 24.8 days) the value turns negative.
                            return TValue::OfNumber(
                                static_cast<std::int32_t>(Watch(o).ElapsedMilliseconds()));
                        },
                        nullptr},
                       {"ACTIVE", TValueKind::Number, TValueKind::Number,
                        [](TObject& o) { return TValue::OfNumber(Watch(o).Active() ? 1 : 0); },
                        [](TObject& o, const TValue& v, std::string&) {
                            // Any nonzero number counts as true, so both 2 and -1 activate the
                            // stopwatch. Reading it back gives 1.
                            Watch(o).SetActive(v.Number != 0);
                            return true;
                        }},
                       {"PAUSED", TValueKind::Number, TValueKind::Number,
                        [](TObject& o) { return TValue::OfNumber(Watch(o).Paused() ? 1 : 0); },
                        [](TObject& o, const TValue& v, std::string&) {
                            Watch(o).SetPaused(v.Number != 0);
                            return true;
                        }},
                   });
}

} // namespace gsp
