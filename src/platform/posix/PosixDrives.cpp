/*
 * Reads the host's mounts list as text, splits each line into device, folder and file system type,
 * and sorts each mount into a drive type or none. TPosixDrives maps the root to C: and, when
 * built, gives each optical drive the kernel names a letter that leads to its device node. Refresh
 * re-applies the mounts only when their text changed. Apply keeps the last mount on each folder
 * and hands out letters through Assign, keyed by device for discs and removable media and by
 * folder otherwise, so a key keeps its letter across refreshes. MountOf and TypeOf find the mount
 * holding a host path.
 */
#include "platform/posix/PosixDrives.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace gsp {

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty string, which the constructor reads as no
    // optical drives.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "\040" and the like, as the kernel escapes blanks, tabs, newlines and backslashes.
std::string Unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Only a backslash followed by three octal digits is decoded; any other backslash is
        // copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() &&
            std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                        field.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                        [](char c) { return c >= '0' && c <= '7'; })) {
            // The three digits weigh 64, 8 and 1, so "\011" becomes 0*64 + 1*8 + 1 = 9, a tab.
            out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                     (field[i + 3] - '0'));
            // Skips the digits; the loop's own increment then steps past the last one.
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool StartsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

bool Within(const std::string& path, const std::string& dir) {
    if (dir == "/") {
        return StartsWith(path, "/");
    }
    // The "/" after dir keeps "/mnt/ab" from counting as inside "/mnt/a".
    return path == dir || StartsWith(path, dir + "/");
}

const std::set<std::string>& OpticalTypes() {
    static const std::set<std::string> types = {"iso9660", "udf", "cd9660"};
    return types;
}

const std::set<std::string>& NetworkTypes() {
    static const std::set<std::string> types = {
        "nfs",    "nfs4",       "cifs",        "smb3",      "smbfs",          "ncpfs",
        "afs",    "9p",         "ceph",        "coda",      "davfs",          "glusterfs",
        "lustre", "fuse.sshfs", "fuse.rclone", "fuse.s3fs", "fuse.glusterfs", "fuse.davfs"};
    return types;
}

bool IsOpticalDevice(const std::string& device) {
    return StartsWith(device, "/dev/sr") || StartsWith(device, "/dev/scd") ||
           StartsWith(device, "/dev/cdrom") || StartsWith(device, "/dev/dvd");
}

// Mounts the user reaches as drives of their own.
bool UserMountFolder(const std::string& dir) {
    return StartsWith(dir, "/media/") || StartsWith(dir, "/mnt/") || StartsWith(dir, "/run/media/");
}

} // namespace

std::vector<TMount> ParseMounts(const std::string& text) {
    std::vector<TMount> mounts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        TMount mount;
        // Lines with fewer than three fields, or with a folder that is not absolute, are dropped.
        // Unescaping comes after the split, so an escaped blank never splits a field.
        if (fields >> mount.Device >> mount.Dir >> mount.FsType && StartsWith(mount.Dir, "/")) {
            mount.Device = Unescape(mount.Device);
            mount.Dir = Unescape(mount.Dir);
            mounts.push_back(std::move(mount));
        }
    }
    return mounts;
}

std::optional<TDriveType> MountDriveType(const TMount& mount, const TRemovableTest& removable) {
    const std::string& type = mount.FsType;
    // The order of the checks decides ties: an optical file system or device wins over every later
    // test.
    if (OpticalTypes().count(type) != 0 || IsOpticalDevice(mount.Device)) {
        return TDriveType::CdRom;
    }
    if (NetworkTypes().count(type) != 0 || mount.Device.find("://") != std::string::npos ||
        (mount.Device.size() > 2 && mount.Device[0] == '/' && mount.Device[1] == '/')) {
        return TDriveType::Remote;
    }
    if (type == "tmpfs" || type == "ramfs") {
        return TDriveType::RamDisk;
    }
    if (StartsWith(mount.Device, "/dev/")) {
        // Without a removable test, every device node under /dev/ is Fixed.
        return removable && removable(mount.Device) ? TDriveType::Removable : TDriveType::Fixed;
    }
    // Stacked and container file systems hold ordinary files (overlay roots, bind
    // mounts shown by their file system); everything else is the kernel's own.
    static const std::set<std::string> local = {
        "overlay", "btrfs", "zfs",   "xfs",  "ext4",  "ext3",    "ext2",
        "f2fs",    "vfat",  "exfat", "ntfs", "ntfs3", "fuseblk", "fuse.mergerfs"};
    if (local.count(type) != 0) {
        return TDriveType::Fixed;
    }
    // Neither a device node nor a listed file system, for example proc or sysfs.
    return std::nullopt;
}

bool BlockDeviceRemovable(const std::string& device) {
    if (!StartsWith(device, "/dev/")) {
        return false;
    }
    // Strips "/dev/". Nested names such as "/dev/mapper/x" are then turned away.
    const std::string name = device.substr(5);
    if (name.find('/') != std::string::npos) {
        return false;
    }
    // A partition's own folder has no "removable"; its disk's folder, one up, has.
    for (const std::string& path : {"/sys/class/block/" + name + "/removable",
                                    "/sys/class/block/" + name + "/../removable"}) {
        std::ifstream in(path);
        int flag = 0;
        // The first file that can be read decides, and only 1 means removable. When neither file
        // can be read, the device is not removable.
        if (in >> flag) {
            return flag == 1;
        }
    }
    return false;
}

TPosixDrives::TPosixDrives(TDriveTable& table, TSources sources)
    : m_table(table), m_sources(std::move(sources)) {
    m_table.Map('C', "/", TDriveType::Fixed);
    // Holding "/" under C: keeps Assign from ever giving C: to another key.
    m_letters["/"] = 'C';
    // Optical drives have their letters from the start, with or without a disc.
    std::istringstream info(ReadText(m_sources.CdromInfoFile));
    std::string line;
    while (std::getline(info, line)) {
        if (!StartsWith(line, "drive name:")) {
            continue;
        }
        // "drive name:" is 11 characters long; the rest holds blank-separated names such as "sr0".
        std::istringstream names(line.substr(11));
        std::string name;
        while (names >> name) {
            const std::string device = "/dev/" + name;
            if (const char letter = Assign(device)) {
                // No disc: the letter leads to the device node, where no file is found.
                m_table.Map(letter, device, TDriveType::CdRom);
            }
        }
    }
    // Runs after the optical letters are given, so a disc already mounted from "/dev/sr0" finds
    // its drive's letter under the same key.
    Refresh();
}

char TPosixDrives::Assign(const std::string& key) {
    if (const auto it = m_letters.find(key); it != m_letters.end()) {
        return it->second;
    }
    // Letters are never released, so at most 23 keys get one (D: to Z:). After that, 0 is
    // returned.
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        const bool taken = std::any_of(m_letters.begin(), m_letters.end(),
                                       [&](const auto& entry) { return entry.second == letter; });
        if (!taken) {
            m_letters[key] = letter;
            return letter;
        }
    }
    return 0;
}

void TPosixDrives::Refresh() {
    std::string text = ReadText(m_sources.MountsFile);
    // Also re-applies while no mount is known, for example after an empty first read.
    if (text != m_lastText || m_mounts.empty()) {
        m_lastText = std::move(text);
        Apply(m_lastText);
    }
}

void TPosixDrives::Apply(const std::string& mountsText) {
    // A later mount on the same folder hides the earlier one.
    std::vector<TMount> mounts;
    for (TMount& mount : ParseMounts(mountsText)) {
        // Drops any earlier mount on the same folder before adding this one, so the last one
        // listed wins.
        std::erase_if(mounts, [&](const TMount& m) { return m.Dir == mount.Dir; });
        mounts.push_back(std::move(mount));
    }
    m_mounts = mounts;
    for (const TMount& mount : mounts) {
        const std::optional<TDriveType> type = MountDriveType(mount, m_sources.Removable);
        // The root is C:, mapped once in the constructor.
        if (!type || mount.Dir == "/") {
            continue;
        }
        const bool ownDrive = *type == TDriveType::CdRom || *type == TDriveType::Removable ||
                              *type == TDriveType::Remote || UserMountFolder(mount.Dir);
        if (!ownDrive) {
            continue;
        }
        // Discs and sticks are known by their device, so a new disc in a drive
        // takes the drive's letter; other mounts by their folder.
        const bool byDevice = *type == TDriveType::CdRom || *type == TDriveType::Removable;
        const std::string key = byDevice ? mount.Device : mount.Dir;
        if (const char letter = Assign(key)) {
            m_table.Map(letter, mount.Dir, *type);
        }
    }
}

char TPosixDrives::AddFolderDrive(const std::string& hostDir, TDriveType type) {
    // A folder that some letter already leads to, C: for "/" included, reuses that letter.
    for (const auto& [letter, drive] : m_table.Drives()) {
        if (drive.HostDir == hostDir) {
            return letter;
        }
    }
    // The "folder:" prefix keeps this key apart from the plain folder keys that Apply uses.
    const char letter = Assign("folder:" + hostDir);
    if (letter != 0) {
        m_table.Map(letter, hostDir, type);
    }
    return letter;
}

std::optional<TMount> TPosixDrives::MountOf(const std::string& hostPath) const {
    std::optional<TMount> best;
    for (const TMount& mount : m_mounts) {
        // The longest containing folder wins: for "/media/u/disc/x", "/media/u/disc" is chosen
        // over "/".
        if (Within(hostPath, mount.Dir) && (!best || mount.Dir.size() > best->Dir.size())) {
            best = mount;
        }
    }
    return best;
}

TDriveType TPosixDrives::TypeOf(const std::string& hostPath) const {
    const std::optional<TMount> mount = MountOf(hostPath);
    if (!mount) {
        // A path that no mount holds counts as Fixed.
        return TDriveType::Fixed;
    }
    return MountDriveType(*mount, m_sources.Removable).value_or(TDriveType::Fixed);
}

} // namespace gsp
