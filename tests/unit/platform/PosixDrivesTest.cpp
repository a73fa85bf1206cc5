/*
 * Tests for turning host mounts into Windows-style drives. MountDriveType classifies one TMount by
 * device, folder and file system type, and ParseMounts reads mount-table text. TPosixDrives fills
 * a TDriveTable from a mounts file and a cdrom information file and reads them again on Refresh,
 * and TPosixFileSystem gives the launcher's folder a drive. The fixture writes both files in a
 * temporary folder and counts only /dev/sdb1 as removable, so tests can change the mounts between
 * calls.
 */
#include "platform/posix/PosixDrives.h"
#include "platform/posix/PosixFileSystem.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace gsp {
namespace {

TEST(PosixMountsTest, MountLinesGiveDriveTypes) {
    // Only /dev/sdb1 counts as removable.
    const auto removable = [](const std::string& device) { return device == "/dev/sdb1"; };
    struct TCase {
        TMount Mount;
        std::optional<TDriveType> Expected;
    };
    // An sr device is a CD-ROM whatever its file system, and an iso9660 mount is one on any
    // device. Network types and fuse.sshfs are remote, tmpfs is a RAM disk, overlay is fixed, and
    // kernel file systems such as proc give no drive.
    const std::vector<TCase> cases = {
        {{"/dev/sr0", "/media/u/DISC", "iso9660"}, TDriveType::CdRom},
        {{"/dev/sr1", "/media/u/DVD", "udf"}, TDriveType::CdRom},
        {{"/dev/sr0", "/media/u/HYBRID", "hfsplus"}, TDriveType::CdRom}, // the device says it
        {{"/dev/loop3", "/mnt/iso", "iso9660"}, TDriveType::CdRom},      // an image mounted
        {{"/dev/sdb1", "/media/u/STICK", "vfat"}, TDriveType::Removable},
        {{"/dev/sda2", "/home", "ext4"}, TDriveType::Fixed},
        {{"server:/export", "/mnt/nfs", "nfs4"}, TDriveType::Remote},
        {{"//server/share", "/mnt/smb", "cifs"}, TDriveType::Remote},
        {{"u@host:", "/mnt/ssh", "fuse.sshfs"}, TDriveType::Remote},
        {{"tmpfs", "/mnt/ram", "tmpfs"}, TDriveType::RamDisk},
        {{"overlay", "/", "overlay"}, TDriveType::Fixed},
        {{"proc", "/proc", "proc"}, std::nullopt},
        {{"sysfs", "/sys", "sysfs"}, std::nullopt},
        {{"cgroup2", "/sys/fs/cgroup", "cgroup2"}, std::nullopt},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(MountDriveType(c.Mount, removable), c.Expected) << c.Mount.Dir;
    }
}

TEST(PosixMountsTest, ParsesEscapedFoldersAndSkipsBrokenLines) {
    // Fields are split on blanks, and octal escapes in the folder are decoded, \040 to a space and
    // \134 to a backslash; the "garbage" line is dropped.
    const std::vector<TMount> mounts = ParseMounts("/dev/sr0 /media/u/MY\\040DISC iso9660 ro 0 0\n"
                                                   "garbage\n"
                                                   "/dev/sda1 / ext4 rw 0 0\n"
                                                   "/dev/sdb1 /media/u/back\\134slash vfat rw 0 0\n"
                                                   "/dev/sdc1 /media/u/short\\04 vfat rw 0 0\n");
    ASSERT_EQ(mounts.size(), 4u);
    EXPECT_EQ(mounts[0].Dir, "/media/u/MY DISC");
    EXPECT_EQ(mounts[1].Dir, "/");
    EXPECT_EQ(mounts[2].Dir, "/media/u/back\\slash");
    EXPECT_EQ(mounts[3].Dir, "/media/u/short\\04"); // a cut escape stays as written
}

// A drive table fed by fake mounts and cdrom files that the test rewrites.
class PosixDrivesTest : public ::testing::Test {
protected:
    void WriteMounts(const std::string& text) { std::ofstream(m_mounts) << text; }
    TPosixDrives::TSources Sources() const {
        TPosixDrives::TSources sources;
        sources.MountsFile = m_mounts;
        sources.CdromInfoFile = m_cdrom;
        sources.Removable = [](const std::string& device) { return device == "/dev/sdb1"; };
        return sources;
    }

    // m_folder is declared first, so it exists when the two paths are built from it.
    test::TempFolder m_folder{"drives"};
    std::string m_mounts = m_folder / "mounts";
    std::string m_cdrom = m_folder / "cdrom";
};

TEST_F(PosixDrivesTest, LettersFollowTheMountsAndADiscInsertedLaterTakesItsDrivesLetter) {
    // The cdrom file lists sr0, which gets D: even with no disc mounted.
    std::ofstream(m_cdrom) << "CD-ROM information\n\ndrive name:\t\tsr0\ndrive speed:\t\t24\n";
    WriteMounts("overlay / overlay rw 0 0\n"
                "proc /proc proc rw 0 0\n"
                "/dev/sda2 /home ext4 rw 0 0\n"
                "tmpfs /run tmpfs rw 0 0\n"
                "/dev/sdb1 /media/u/STICK vfat rw 0 0\n"
                "srv:/x /mnt/net nfs4 rw 0 0\n");
    TDriveTable table;
    TPosixDrives drives(table, Sources());
    const auto drive = [&](char letter) {
        const TDriveTable::Drive* d = table.Find(letter);
        return d != nullptr ? d->HostDir + " " + std::to_string(static_cast<int>(d->Type))
                            : std::string("none");
    };
    const auto type = [](TDriveType t) { return " " + std::to_string(static_cast<int>(t)); };
    // Letters are handed out in order: the root C:, the optical drive D:, then the stick and the
    // network share.
    EXPECT_EQ(drive('C'), "/" + type(TDriveType::Fixed));
    EXPECT_EQ(drive('D'), "/dev/sr0" + type(TDriveType::CdRom)); // empty optical drive
    EXPECT_EQ(drive('E'), "/media/u/STICK" + type(TDriveType::Removable));
    EXPECT_EQ(drive('F'), "/mnt/net" + type(TDriveType::Remote));
    EXPECT_EQ(drive('G'), "none"); // /home and /run stay folders of C:

    // A disc goes in while a request is open: the next lookup finds it under D:.
    WriteMounts("overlay / overlay rw 0 0\n"
                "/dev/sdb1 /media/u/STICK vfat rw 0 0\n"
                "srv:/x /mnt/net nfs4 rw 0 0\n"
                "/dev/sr0 /media/u/GAME\\040DISC iso9660 ro 0 0\n"
                "/dev/sdc1 /media/u/OTHER exfat rw 0 0\n");
    // Refresh reads both files again. D: keeps its letter but now points at the mounted disc, the
    // stick keeps E:, and the new exfat mount takes G:, the letter after those already given.
    drives.Refresh();
    EXPECT_EQ(drive('D'), "/media/u/GAME DISC" + type(TDriveType::CdRom));
    EXPECT_EQ(drive('E'), "/media/u/STICK" + type(TDriveType::Removable));
    EXPECT_EQ(drive('G'), "/media/u/OTHER" + type(TDriveType::Fixed));
    // ToWindows maps a host path back through the table, swapping the mount folder for its letter
    // and slashes for backslashes.
    EXPECT_EQ(table.ToWindows("/media/u/GAME DISC/setup.exe"), "D:\\setup.exe");
}

TEST_F(PosixDrivesTest, TheLaunchersFolderIsItsMountOrADriveOfItsOwn) {
    const std::string disc = m_folder / "copied disc";
    std::filesystem::create_directories(disc + "/Sub");
    WriteMounts("/dev/sda1 / ext4 rw 0 0\n"
                "/dev/sr0 /media/u/DISC iso9660 ro 0 0\n");
    TPosixFileSystem files(Sources());
    // On a disc: the disc's drive, also from a folder inside it.
    EXPECT_EQ(files.LauncherPath("/media/u/DISC", "launcher"), "D:\\launcher");
    EXPECT_EQ(files.LauncherPath("/media/u/DISC/Bin/", "launcher"), "D:\\Bin\\launcher");
    // A folder on the root file system becomes the next free drive, once.
    EXPECT_EQ(files.LauncherPath(disc, "launcher"), "E:\\launcher");
    EXPECT_EQ(files.LauncherPath(disc, "launcher"), "E:\\launcher");
    // HostPath finds the spelling on disk, "Sub", for the "sub" asked for.
    EXPECT_EQ(files.HostPath("E:\\sub"), disc + "/Sub");
    EXPECT_EQ(files.DriveType("E:\\"), TDriveType::Fixed);
}

} // namespace
} // namespace gsp
