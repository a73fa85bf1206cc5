/*
 * Keeps the drive-letter table and converts paths both ways between Windows form and host form.
 * Map stores each host folder in an absolute, normalised form with "/" separators. ToHost splits
 * the part after "X:" into components and lets MatchHostPath find each one on the host without
 * regard to case. ToWindows picks the drive whose folder is the longest prefix of the normalised
 * host path. Letters go through UpperChar on every call, so lookups in either case reach the same
 * drive.
 */
#include "platform/DriveTable.h"

#include "platform/HostPathMatch.h"
#include "platform/PathText.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace gsp {

namespace fs = std::filesystem;

// Matching is on the upper-cased word, so "CdRom" and "cdrom" both give CdRom; any other word, the
// empty one too, gives Unknown.
TDriveType ParseDriveType(const std::string& word) {
    const std::string w = UpperAscii(word);
    if (w == "FIXED") {
        return TDriveType::Fixed;
    }
    if (w == "CDROM") {
        return TDriveType::CdRom;
    }
    if (w == "REMOVABLE") {
        return TDriveType::Removable;
    }
    if (w == "REMOTE") {
        return TDriveType::Remote;
    }
    if (w == "RAMDISK") {
        return TDriveType::RamDisk;
    }
    return TDriveType::Unknown;
}

void TDriveTable::Map(char letter, const std::string& hostDir, TDriveType type) {
    // Kept absolute and normal, so that ToWindows can compare host paths with it
    // whatever form the folder was given in ("disc", "./disc/", "/a/../disc"). The
    // generic form separates with "/" on every host, Windows too ("Z:/disc").
    std::error_code ec;
    // An empty folder stands for the working folder; when absolute fails, the text is stored as it
    // was given.
    const fs::path absolute = fs::absolute(hostDir.empty() ? "." : hostDir, ec);
    std::string dir = ec ? hostDir : absolute.lexically_normal().generic_string();
    // Trailing "/" are dropped but a lone "/" stays, so the prefix test in ToWindows can check for
    // its own separator: "/srv/disc/" becomes "/srv/disc".
    while (dir.size() > 1 && dir.back() == '/') {
        dir.pop_back();
    }
    m_drives[UpperChar(letter)] = Drive{dir, type};
}

void TDriveTable::Unmap(char letter) {
    m_drives.erase(UpperChar(letter));
}

const TDriveTable::Drive* TDriveTable::Find(char letter) const {
    const auto it = m_drives.find(UpperChar(letter));
    return it == m_drives.end() ? nullptr : &it->second;
}

std::string TDriveTable::ToHost(const std::string& windowsPath) const {
    // Only text with a colon in second place counts as a drive path; relative paths give empty.
    if (windowsPath.size() < 2 || windowsPath[1] != ':') {
        return {};
    }
    const Drive* drive = Find(windowsPath[0]);
    if (drive == nullptr) {
        return {};
    }
    return MatchHostPath(drive->HostDir, PathComponents(windowsPath.substr(2)), HostDirectory());
}

std::string TDriveTable::ToWindows(const std::string& hostPath) const {
    std::error_code ec;
    std::string absolute = fs::absolute(hostPath, ec).lexically_normal().generic_string();
    if (ec) {
        return {};
    }
    const Drive* best = nullptr;
    char bestLetter = 0;
    for (const auto& [letter, drive] : m_drives) {
        const std::string& dir = drive.HostDir;
        const bool inside =
            dir == "/" || absolute == dir ||
            (absolute.size() > dir.size() && absolute.compare(0, dir.size(), dir) == 0 &&
             absolute[dir.size()] == '/');
        // With C at "/srv" and D at "/srv/disc", "/srv/disc/a" is inside both, but D's folder is
        // longer, giving "D:\a"; the separator check keeps "/srv/discs" out of D.
        if (inside && (best == nullptr || dir.size() > best->HostDir.size())) {
            best = &drive;
            bestLetter = letter;
        }
    }
    if (best == nullptr) {
        return {};
    }
    // For a drive at "/" the whole path is the remainder, so "/home/x" becomes "C:\home\x".
    std::string rest = best->HostDir == "/" ? absolute : absolute.substr(best->HostDir.size());
    std::string out{bestLetter, ':'};
    for (char c : rest) {
        out += c == '/' ? '\\' : c;
    }
    // A path equal to the drive folder leaves only "X:", so the root backslash is added to make
    // "X:\".
    if (out.size() == 2) {
        out += '\\';
    }
    return out;
}

} // namespace gsp
