#pragma once

#include <string>

namespace gsp {

// Replaces the host file at HostPath with Bytes so that a crash, a kill or a full
// disc at any moment leaves either the old file or the new one, never a mix: the
// bytes go to a temporary file in the same folder, are flushed to the disc, and
// the temporary file is renamed over the old one. False when any step failed; the
// old file is then untouched and the temporary file removed.
bool WriteFileAtomically(const std::string& hostPath, const std::string& bytes);

} // namespace gsp
