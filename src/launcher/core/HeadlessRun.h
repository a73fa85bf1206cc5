#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gsp {

// Runs `launcher --headless ARGS`: the start sequence, the events, the extra run
// time, then the close, printing the trace to Out. Returns the exit status: 0
// when the run ended normally (script errors included), 2 for unusable
// arguments (explained on Err).
int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace gsp
