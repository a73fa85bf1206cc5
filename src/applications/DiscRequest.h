#pragma once

#include <string>
#include <vector>

namespace gsp {

// Discs are told apart by the file "DiscID.txt" in their root folder; its whole
// text, trimmed of blanks and control characters and in upper case, is the disc's
// identifier. Line breaks inside the text stay part of it.

// A DiscID.txt larger than this is no identifier; reading it fails.
constexpr std::size_t kMaxDiscIdBytes = 64 * 1024;

// Reads the identifier of the disc in Root (a root folder ending in "\"; empty:
// the drive of LauncherPath). False, with nothing shown, when the file is missing,
// cannot be read or is too large.
bool ReadDiscID(const std::string& root, const std::string& launcherPath, std::string& id);

// The root folders ("D:\") of the drives in use, in the order a disc is looked
// for: CD-ROM drives, then removable, then fixed drives, each in ascending letter
// order, then every other drive in use in descending order.
std::vector<std::string> BuildDriveList();

// Looks for the disc whose identifier is ID (trimmed, case ignored): in the
// launcher's own drive, or with AnyDrive in every drive of BuildDriveList. While
// it is not there, asks the user with Message (no icon, the application title as
// caption, OK and Cancel); OK looks again, with the drives as they are by then.
// True when the disc was found, false when the user cancelled. The system's
// critical-error boxes for drives without media are off meanwhile.
bool RequestDisc(const std::string& id, const std::string& message, bool anyDrive,
                 const std::string& launcherPath);

} // namespace gsp
