#pragma once

#include "framework/Object.h"
#include "framework/Timer.h"

#include <cstdint>
#include <string>

namespace gsp {

class TInterpreter;

// A script timer: while enabled it runs the procedure Name + "_Tick" as a
// top-level call every interval. It starts disabled with 1000 ms. Ticks come
// from the message loop only, so they also arrive while a modal dialog or
// another message-processing command is running.
class T_Timer : public TObject {
public:
    // Intervals below this run at it, as the system's message timers do: a
    // script cannot make the launcher do more work than that per timer.
    static constexpr std::int32_t kMinimumIntervalMs = 10;

    T_Timer(TInterpreter& interpreter, std::string name);

    // The interval as the script wrote it. 0 or less keeps the timer from ever
    // firing, though it may still read as enabled.
    std::int32_t Milliseconds() const { return m_milliseconds; }
    void SetMilliseconds(std::int32_t ms);
    bool Enabled() const { return Timer.Enabled(); }
    void SetEnabled(bool enabled) { Timer.SetEnabled(enabled); }

    TTimer Timer;
    std::string Name;
    TInterpreter& Interpreter;

private:
    void TimerTimer();

    std::int32_t m_milliseconds = 1000;
};

} // namespace gsp
