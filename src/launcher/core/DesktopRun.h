#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gsp {

// Runs the launcher on the desktop backend this build was made with: ProgramPath is
// the program's own path, Args the command line after it ("--trace FILE" first, if
// given, is the run's trace file; the rest go to the script). Returns the exit
// status: 0 after a normal run, 2 when the build has no desktop backend or the
// arguments are unusable (explained on Err).
int RunDesktop(const std::string& programPath, std::vector<std::string> args, std::ostream& err);

} // namespace gsp
