#include "interpreter/ScriptTimer.h"

#include "interpreter/Interpreter.h"

#include <algorithm>

namespace gsp {

T_Timer::T_Timer(TInterpreter& interpreter, std::string name)
    : Name(std::move(name)), Interpreter(interpreter) {
    Timer.SetEnabled(false);
    Timer.SetInterval(static_cast<std::uint32_t>(m_milliseconds));
    Timer.OnTimer = [this] { TimerTimer(); };
}

void T_Timer::SetMilliseconds(std::int32_t ms) {
    m_milliseconds = ms;
    // A message timer of interval 0 never fires; a negative one would wait
    // almost a month, so it is taken as never too.
    const std::int32_t interval = ms <= 0 ? 0 : std::max(ms, kMinimumIntervalMs);
    Timer.SetInterval(static_cast<std::uint32_t>(interval));
}

void T_Timer::TimerTimer() {
    // Only a procedure counts: another kind of object under that name does not.
    Interpreter.CallProcedure(Interpreter.FindProcedure(Name + "_Tick"), true);
}

} // namespace gsp
