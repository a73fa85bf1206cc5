#pragma once

#include "base/Text.h"
#include "storage/Stream.h"

#include <memory>
#include <string>

namespace gsp {

class TInterpreter;

// Opens a file that the script refers to: resolves Reference with the
// interpreter's ResolveScriptPath, then opens the plain file or the member of the
// compound file. Throws EFileError ("Cannot open file ...") when a plain file or a
// compound file cannot be opened, EFileInCompoundFileNotFound when the member is
// missing, EInvalidCompoundFile for a malformed compound file.
std::unique_ptr<TStream> OpenScriptFile(const TInterpreter& interpreter,
                                        const std::string& reference);

// IsJpegName (base/Text.h) picks the JPEG loader for a member or file name.

} // namespace gsp
