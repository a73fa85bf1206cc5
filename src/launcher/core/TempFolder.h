#pragma once

#include <filesystem>
#include <string>

namespace gsp {

// A fresh empty folder in the host's temporary folder (the default C: drive of a
// headless run), removed with everything in it when the object goes. Its name
// carries the owning process's id, "gsp-headless-PID-N", so that a later run can
// remove what a run ended by a signal left behind (RemoveOrphanedTempFolders).
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // Empty when no folder could be made: no usable temporary folder (TMPDIR names
    // nothing or a file), or no room in it.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Removes the "gsp-headless-PID-N" folders in Parent whose process has ended. A
// host whose processes are not listed under /proc has no way to tell here: there
// nothing is removed. Errors (folders of other users, races with another run) are
// ignored; the folder stays.
void RemoveOrphanedTempFolders(const std::filesystem::path& parent);

// The id of this process, or empty when the host does not tell it through /proc.
std::string OwnProcessId();

} // namespace gsp
