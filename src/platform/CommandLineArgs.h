#pragma once

#include <string>
#include <vector>

namespace gsp {

// Splits a Windows command line into arguments as CommandLineToArgvW does: the
// first argument (the program) ends at the next blank or tab outside double quotes
// and takes no escapes; later arguments follow the runtime's rules (2n backslashes
// before a quote give n backslashes and a quote that opens or closes, 2n+1 give n
// and a literal quote, "" inside quotes is a literal quote).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// What follows the program in a command line (the program ends as in
// SplitCommandLine), without the blanks and tabs before it: the parameters a shell
// start of the same program is given.
std::string CommandLineParameters(const std::string& commandLine);

} // namespace gsp
