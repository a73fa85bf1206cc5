#pragma once

#include "framework/Object.h"
#include "platform/Stopwatch.h"

#include <string>

namespace gsp {

class TInterpreter;

// A script stopwatch: a TStopwatch of its own, stopped at 0 when made.
class T_Stopwatch : public TObject {
public:
    T_Stopwatch(TInterpreter& interpreter, std::string name)
        : Name(std::move(name)), Interpreter(interpreter) {}

    TStopwatch Stopwatch;
    std::string Name;
    TInterpreter& Interpreter;
};

} // namespace gsp
