// `launcher --headless` as a whole: unusable arguments and hosts end with a clear
// message and exit status 2, the trace file gets what is printed, and temporary
// drives do not pile up.

#include "launcher/core/HeadlessRun.h"
#include "launcher/core/TempFolder.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace gsp::test {
namespace {

namespace fs = std::filesystem;

// Sets TMPDIR for the lifetime of the object.
class ScopedTmpDir {
public:
    // Keeps the current value for the destructor. An empty Value leaves TMPDIR untouched for the
    // object's life.
    explicit ScopedTmpDir(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("TMPDIR")) {
            m_old = old;
        }
        if (value) {
            setenv("TMPDIR", value->c_str(), 1);
        }
    }
    // Restores the earlier value, or removes TMPDIR if none was set, so a case that sets it cannot
    // leak into the next case.
    ~ScopedTmpDir() {
        if (m_old) {
            setenv("TMPDIR", m_old->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    // Each copy would restore TMPDIR again when destroyed, so copying is forbidden.
    ScopedTmpDir(const ScopedTmpDir&) = delete;
    ScopedTmpDir& operator=(const ScopedTmpDir&) = delete;

private:
    std::optional<std::string> m_old;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    // hi.gsp is a runnable script. plain.txt and folder stand where a folder or a file is wanted,
    // to check that the other kind is refused.
    HeadlessRun() {
        disc.File("hi.gsp", "[Start]\nMESSAGE \"hi\"\n");
        disc.File("plain.txt", "not a folder");
        disc.Folder("folder");
    }
    TempFolder disc{"run"};
};

TEST_F(HeadlessRun, UnusableArgumentsAndHostsEndWithAMessageAndStatus2) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::optional<std::string> tmpdir;
        std::string message;
    };
    const std::string script = disc / "hi.gsp";
    // Each case must end with status 2, exactly one message line on err and nothing on out. TMPDIR
    // matters because default drive C: lives in a temporary folder. /dev/zero never ends, so only
    // the 16 MiB cap stops the read.
    const std::vector<Case> cases = {
        {"TMPDIR names nothing",
         {script},
         "/nonexistent/gsp",
         "launcher: cannot create a temporary folder for drive C:\n"},
        {"TMPDIR names a file",
         {script},
         disc / "plain.txt",
         "launcher: cannot create a temporary folder for drive C:\n"},
        {"events file is a folder",
         {"--events", disc / "folder", script},
         {},
         "launcher: the events file " + (disc / "folder") + " is a folder\n"},
        {"events file never ends",
         {"--events", "/dev/zero", script},
         {},
         "launcher: the events file /dev/zero is longer than 16 MiB\n"},
        {"events file missing",
         {"--events", disc / "none.events", script},
         {},
         "launcher: cannot read the events file " + (disc / "none.events") + "\n"},
        {"trace file cannot be written",
         {"--trace", disc / "no/such/folder/t.trace", script},
         {},
         "launcher: cannot write the trace file " + (disc / "no/such/folder/t.trace") + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so each case's TMPDIR is restored before the next case starts.
        const ScopedTmpDir tmpdir(c.tmpdir);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunHeadless(c.args, out, err), 2);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(HeadlessRun, TheUsageListsEveryOption) {
    std::ostringstream out;
    std::ostringstream err;
    // "ten" is not a version, so the run fails and the usage text goes to err, where each option
    // must appear.
    EXPECT_EQ(RunHeadless({"--os-version", "ten"}, out, err), 2);
    for (const char* option : {"--events FILE", "--screen WxH", "--drive L:TYPE:HOSTDIR",
                               "--program WINPATH", "--config-dir HOSTDIR", "--hold-mutex NAME",
                               "--os-version MAJOR.MINOR", "--run MS", "--trace FILE", "SCRIPT"}) {
        EXPECT_NE(err.str().find(option), std::string::npos) << option << "\n" << err.str();
    }
}

TEST_F(HeadlessRun, TheTraceFileGetsWhatIsPrinted) {
    const std::string traceFile = disc / "run.trace";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunHeadless({"--trace", traceFile, disc / "hi.gsp"}, out, err), 0) << err.str();
    // The script is reported under the Windows path D:\hi.gsp. Its quotes and backslash appear
    // escaped in the trace line.
    EXPECT_EQ(out.str(), "T100 start \"D:\\\\hi.gsp\"\nT100 call Start\n"
                         "T100 dialog none \" \" \"hi\" OK -> OK\nT100 end\n");
    EXPECT_EQ(ReadFile(traceFile), out.str());
}

TEST_F(HeadlessRun, TheDefaultDriveCGoesWithTheRun) {
    const TempFolder tmp("tmpdir");
    const ScopedTmpDir tmpdir(tmp.Path().string());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunHeadless({disc / "hi.gsp"}, out, err), 0) << err.str();
    // An empty temporary folder after the run shows that drive C:'s folder was removed when the
    // run ended.
    EXPECT_TRUE(fs::is_empty(tmp.Path()));
}

TEST(TempFolders, ALaterRunRemovesTheFoldersOfEndedRunsOnly) {
    // An empty id means the host has no /proc listing, and the test then skips.
    const std::string self = OwnProcessId();
    if (self.empty()) {
        GTEST_SKIP() << "this host does not list its processes under /proc";
    }
    const TempFolder tmp("orphans");
    // 999999999 lies above every process id Linux hands out.
    const std::vector<std::string> names = {"gsp-headless-999999999-1",
                                            "gsp-headless-" + self + "-2", "gsp-headless-3",
                                            "gsp-headless-x1-4", "other-999999999-5"};
    // Each name becomes a folder with a file inside, so removal has to clear contents. Only a
    // gsp-headless name with a numeric id of a process that is not running goes. Here that is just
    // the first name; this process's id, a missing id, a non-numeric id and another prefix all
    // stay.
    for (const std::string& name : names) {
        tmp.File(name + "/inside.txt", "x");
    }
    // A plain file with an orphan-looking name stays; only folders are removed.
    tmp.File("gsp-headless-999999999-6", "a file, not a run's folder");
    const TempFolder elsewhere("elsewhere");
    elsewhere.File("precious.txt", "kept");
    // A symlink with an orphan name stays, and so does everything in the folder it points to.
    fs::create_directory_symlink(elsewhere.Path(), tmp.Path() / "gsp-headless-999999999-7");
    RemoveOrphanedTempFolders(tmp.Path());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.Path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {"gsp-headless-" + self + "-2", "gsp-headless-3",
                                         "gsp-headless-999999999-6",    "gsp-headless-999999999-7",
                                         "gsp-headless-x1-4",           "other-999999999-5"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(fs::exists(elsewhere / "precious.txt"));

    // A new folder carries this process's id.
    const ScopedTmpDir tmpdir(tmp.Path().string());
    // A new TTempFolder under TMPDIR carries this process's id, which lets a later run tell
    // whether the folder's owner still lives.
    const TTempFolder folder;
    // An rfind at position 0 that returns 0 means the name starts with the prefix.
    EXPECT_EQ(fs::path(folder.Path()).filename().string().rfind("gsp-headless-" + self + "-", 0),
              0u)
        << folder.Path();
}

} // namespace
} // namespace gsp::test
