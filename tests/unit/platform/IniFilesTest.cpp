/*
 * Tests TIniFolderFiles, which reads and writes INI entries in files of a folder supplied by a
 * callback. It covers case-insensitive sections and keys, CR LF output, refusing names outside the
 * folder, and keeping the file whole when a write fails or dies. Failures are forced with a
 * read-only folder, a file-size limit in a forked child and children killed with SIGKILL
 * mid-write. The file left behind is then parsed with IniLookup. ReadFile and CountEntries inspect
 * the raw bytes and any leftover temporary files.
 */
#include "platform/IniFolderFiles.h"
#include "platform/IniText.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gsp {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// Counts every entry in the folder, so a temporary file left beside the INI file shows up as an
// extra.
std::size_t CountEntries(const std::filesystem::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

TEST(IniFilesTest, WritesCreateTheFolderAndFileAndReadsSeeThem) {
    test::TempFolder root("inifiles");
    const std::string windows = root / "Windows";
    // The folder does not exist yet; the first write must create it.
    TIniFolderFiles ini([&] { return windows; });

    EXPECT_EQ(ini.ReadString("Wrenfold.ini", "Storage", "Score", "dflt"), "dflt");
    ASSERT_TRUE(ini.WriteString("Wrenfold.ini", "Storage", "Score", "12"));
    ASSERT_TRUE(ini.WriteString("Wrenfold.ini", "Apps", "7-12", "C:\\Games\\a.exe"));
    // A differently cased section and key replace the existing entry and keep its first spelling.
    // Sections stay in creation order, each line ending in CR LF.
    ASSERT_TRUE(ini.WriteString("Wrenfold.ini", "storage", "SCORE", "13"));
    EXPECT_EQ(ReadFile(windows + "/Wrenfold.ini"),
              "[Storage]\r\nScore=13\r\n[Apps]\r\n7-12=C:\\Games\\a.exe\r\n");
    EXPECT_EQ(ini.ReadString("Wrenfold.ini", "STORAGE", "score", ""), "13");
    EXPECT_EQ(CountEntries(windows), 1u) << "no temporary file is left behind";
}

TEST(IniFilesTest, RefusesFileNamesWithAFolderAndValuesThatBreakLines) {
    test::TempFolder root("inifiles");
    root.File("Windows/Wrenfold.ini", "; kept\r\n[Storage]\r\nk=v\r\n");
    root.File("outside.ini", "[Storage]\r\nk=outside\r\n");
    TIniFolderFiles ini([&] { return root / "Windows"; });
    // Names with a folder part in either separator, a drive prefix, the empty name and ".." are
    // refused. Reads give the default, writes fail, and both files below stay byte for byte.
    for (const std::string name :
         {"../outside.ini", "..\\outside.ini", "C:outside.ini", "sub/x.ini", "", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ini.ReadString(name, "Storage", "k", "dflt"), "dflt");
        EXPECT_FALSE(ini.WriteString(name, "Storage", "k", "new"));
    }
    // A value containing CR LF is refused, since written out it would start a new section.
    EXPECT_FALSE(ini.WriteString("Wrenfold.ini", "Storage", "k", "two\r\n[Apps]"));
    EXPECT_EQ(ReadFile(root / "Windows/Wrenfold.ini"), "; kept\r\n[Storage]\r\nk=v\r\n");
    EXPECT_EQ(ReadFile(root / "outside.ini"), "[Storage]\r\nk=outside\r\n");

    // An empty folder from the callback makes reads return the default and writes fail.
    TIniFolderFiles nowhere([] { return std::string(); });
    EXPECT_EQ(nowhere.ReadString("Wrenfold.ini", "Storage", "k", "dflt"), "dflt");
    EXPECT_FALSE(nowhere.WriteString("Wrenfold.ini", "Storage", "k", "v"));
}

TEST(IniFilesTest, AFailedWriteLeavesTheFileAsItWas) {
    // The root user ignores folder permissions, so the write could not be made to fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    test::TempFolder root("inifiles");
    root.File("Windows/Wrenfold.ini", "[Storage]\r\nk=old\r\n");
    TIniFolderFiles ini([&] { return root / "Windows"; });
    // Read and execute only, so no file can be created in the folder. Permissions are restored
    // before reading so the check and the later cleanup work.
    std::filesystem::permissions(root / "Windows", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec);
    EXPECT_FALSE(ini.WriteString("Wrenfold.ini", "Storage", "k", "new"));
    std::filesystem::permissions(root / "Windows", std::filesystem::perms::owner_all);
    EXPECT_EQ(ini.ReadString("Wrenfold.ini", "Storage", "k", ""), "old");
}

// A full disc, as the file-size limit makes it: the write reports failure and the
// record that was there is still whole.
TEST(IniFilesTest, AWriteOntoAFullDiscKeepsTheOldRecord) {
    test::TempFolder root("inifull");
    const std::string folder = root / "Windows";
    TIniFolderFiles ini([&] { return folder; });
    ASSERT_TRUE(ini.WriteString("Wrenfold.ini", "Apps", "7-12", "C:\\Games\\old.exe"));
    // The size limit is set only in the forked child, so the test process can still write
    // normally.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ is ignored so exceeding the 4096-byte limit with a 100000-byte value fails the
        // write instead of killing the child. Exit status 0 means the failure was reported.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool written =
            ini.WriteString("Wrenfold.ini", "Apps", "7-12", std::string(100000, 'x'));
        ::_exit(written ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as done";
    EXPECT_EQ(ini.ReadString("Wrenfold.ini", "Apps", "7-12", ""), "C:\\Games\\old.exe");
    EXPECT_EQ(CountEntries(folder), 1u) << "the temporary file is removed";
}

// A launcher killed while it writes its record: the file holds the old record or
// the new one, whole, and every other entry, whenever the kill comes.
TEST(IniFilesTest, AWriteKilledAtAnyMomentNeverDamagesTheRecord) {
    test::TempFolder root("inikill");
    const std::string folder = root / "Windows";
    TIniFolderFiles ini([&] { return folder; });
    // 1 MiB values (1 << 20 bytes) make each write long enough to be interrupted part way.
    const std::string first(1 << 20, 'a');
    const std::string second(1 << 20, 'b');
    ASSERT_TRUE(ini.WriteString("Wrenfold.ini", "Storage", "keep", "1"));
    ASSERT_TRUE(ini.WriteString("Wrenfold.ini", "Apps", "big", first));
    ASSERT_TRUE(ini.WriteString("Wrenfold.ini", "Apps", "after", "2"));

    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Alternates the two values endlessly and never returns; only the kill ends the child.
            for (int i = 0;; ++i) {
                ini.WriteString("Wrenfold.ini", "Apps", "big", i % 2 == 0 ? second : first);
            }
        }
        // Waits 5, 12, 19, up to 54 ms over the eight rounds, so the kill lands at different
        // points of a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string text = ReadFile(folder + "/Wrenfold.ini");
        const auto big = IniLookup(text, "Apps", "big");
        ASSERT_TRUE(big.has_value()) << "round " << round;
        EXPECT_TRUE(*big == first || *big == second) << "round " << round;
        EXPECT_EQ(IniLookup(text, "Storage", "keep"), "1");
        EXPECT_EQ(IniLookup(text, "Apps", "after"), "2");
    }
    // Temporary files left by killed writers show the kills came mid-write.
    RecordProperty("LeftoverTemporaryFiles", static_cast<int>(CountEntries(folder) - 1));
}

} // namespace
} // namespace gsp
