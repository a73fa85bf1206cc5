#pragma once

#include "storage/Stream.h"

#include <memory>
#include <string>

namespace gsp {

// Opens a file of the active platform (Windows-form path) for reading. Throws
// EFileError "Cannot open file "PATH". The system cannot find the file specified"
// when it is missing or not a file, and "... Access is denied" when it cannot be
// opened.
std::unique_ptr<TStream> OpenReadStream(const std::string& path);

} // namespace gsp
