#pragma once

#include "base/Text.h"

#include <string>
#include <vector>

namespace gsp {

// Helpers for Windows-form paths.

// Splits at "\" and "/".
std::vector<std::string> SplitPath(const std::string& path);
// The components of a path below its drive, with empty ones and "." dropped and
// ".." taking away the one before it.
std::vector<std::string> PathComponents(const std::string& path);
// Matches a file name against a pattern with * and ?, without regard to case.
// "*.*" matches every name, with or without a dot, as on Windows.
bool MatchesWildcard(const std::string& name, const std::string& pattern);
// Everything up to and including the last "\" or ":"; empty when there is neither.
std::string ExtractFilePath(const std::string& path);
// Everything after the last "\" or ":".
std::string ExtractFileName(const std::string& path);
// From the last "." of the file name on, or empty.
std::string ExtractFileExt(const std::string& path);

} // namespace gsp
