#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gsp {

// Runs the launcher on the desktop backend this build was made with: ProgramPath is
// the program's own path, Args the command line after it ("--trace FILE" first, if
// given, is the run's trace file; the rest go to the script). A first script
// argument that names an existing host file or folder is the disc to run: its
// folder becomes the launcher's folder and drive, as if the program were there.
// Returns the exit status: 0 after a normal run, 2 when there is no desktop
// backend or display, or the arguments are unusable (explained on Err).
int RunDesktop(const std::string& programPath, std::vector<std::string> args, std::ostream& err);

} // namespace gsp
