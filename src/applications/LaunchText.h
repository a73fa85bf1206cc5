#pragma once

#include <string>

namespace gsp {

// Text rules of launching: trimming, drive and folder parts of Windows-form paths,
// joining a relative path to a folder, and the placeholders of a command line.

// Removes leading and trailing bytes up to and including the blank (code 32).
std::string TrimControl(const std::string& text);
// TrimControl, then ASCII letters in upper case.
std::string TrimUpper(const std::string& text);
// True when Text starts with Prefix, ASCII letters compared without regard to case.
bool StartsWithText(const std::string& text, const std::string& prefix);

// The drive part of a path: "E:" for "E:\Apps\run.exe", "\\server\share" for a
// network path, empty when the path has neither.
std::string ExtractFileDrive(const std::string& path);

// Joins Relative to Folder: "." segments are skipped and ".." goes up one folder,
// except in the last segment, which is appended as it stands.
std::string CombinePath(const std::string& folder, const std::string& relative);

// Replaces the placeholders "!!launcher drive!!", "!!file to run drive!!",
// "!!launcher path!!", "!!file to run path!!", "!!launcher exe!!" and
// "!!file to run exe!!" (any case) by the drive, folder (with a trailing "\") or
// full path of the launcher and of ProgramPath. Placeholders are replaced in the
// order of that list, each one left to right; text put in by a replacement is
// never expanded again, so a folder named like a placeholder stays as it is.
std::string ExpandPlaceholders(const std::string& templateText, const std::string& programPath,
                               const std::string& launcherPath);

} // namespace gsp
