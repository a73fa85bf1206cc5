/*
 * Tests for TMutex, a named mutex shared between processes, on the POSIX platform and on the
 * headless platform. The POSIX tests fork helpers: OtherProcessCanAcquire probes the mutex once
 * from a child, and Holder keeps it in a child until told to exit or killed, reporting over pipes.
 * The Mutex fixture points XDG_RUNTIME_DIR at a temporary folder for the whole suite so that lock
 * files land there, and ScopedEnv puts variables back afterwards. The headless tests install a
 * THeadlessPlatform whose trace records each attempt to take a mutex.
 */
#include "platform/Mutex.h"

#include "platform/headless/HeadlessPlatform.h"
#include "platform/posix/PosixPlatform.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gsp {
namespace {

// Names unique to this run, so that parallel runs of the tests never meet.
std::string UniqueName(const std::string& tag) {
    // With an empty tag the result serves as a prefix that callers extend with names of their own.
    return "GSPTEST" + std::to_string(getpid()) + "-" + tag;
}

// Asks a fresh process whether it can take the mutex (it lets it go at once).
bool OtherProcessCanAcquire(const std::string& name) {
    // The answer comes back as the child's exit status: 1 acquired, 0 busy, 3 if TMutex threw.
    // _exit leaves the child without running atexit handlers or static destructors copied from the
    // parent.
    const pid_t pid = fork();
    if (pid == 0) {
        bool acquired = false;
        try {
            TMutex mutex(name);
            acquired = mutex.TryAcquire();
        } catch (...) {
            _exit(3);
        }
        _exit(acquired ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Status 3, or death by a signal, is reported as a test failure rather than read as "busy".
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "child failed";
    // Only a normal exit with status 1 means the mutex was free.
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// A process that takes the mutex and holds it until told to exit or killed.
class Holder {
public:
    // Two pipes link parent and child. The child writes one byte, 'y' or 'n', on ready once it has
    // tried, then blocks reading quit until the parent closes its end. The constructor returns
    // only after that byte arrives, so by then the mutex is already held or refused.
    explicit Holder(const std::string& name) {
        int ready[2];
        int quit[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(quit), 0);
        m_pid = fork();
        if (m_pid == 0) {
            // The child must close its copy of quit's write end; otherwise its own read on quit
            // would never see end of file.
            close(ready[0]);
            close(quit[1]);
            char answer = 'n';
            try {
                TMutex mutex(name);
                answer = mutex.TryAcquire() ? 'y' : 'n';
                (void)!write(ready[1], &answer, 1);
                char c;
                (void)!read(quit[0], &c, 1); // until the parent closes its end
            } catch (...) {
                (void)!write(ready[1], &answer, 1);
            }
            _exit(0);
        }
        // With its own write end of ready closed, the parent gets end of file, not a hang, if the
        // child dies before writing.
        close(ready[1]);
        close(quit[0]);
        m_quit = quit[1];
        char answer = 'n';
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        m_acquired = answer == 'y';
    }
    // Exit and Kill set m_pid to -1, so the destructor closes the pipe and waits only when neither
    // has run.
    ~Holder() {
        if (m_pid > 0) {
            Exit();
        }
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool Acquired() const { return m_acquired; }
    void Exit() {
        close(m_quit);
        Wait();
    }
    // SIGKILL ends the child with no chance to release the mutex; the quit pipe is closed only
    // after the child has been reaped.
    void Kill() {
        kill(m_pid, SIGKILL);
        Wait();
        close(m_quit);
    }

private:
    // Reaping the child means it has fully exited before the caller probes the mutex again.
    void Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }
    pid_t m_pid = -1;
    int m_quit = -1;
    bool m_acquired = false;
};

// Restores an environment variable when it goes.
class ScopedEnv {
public:
    // The old value is copied into m_old, because the pointer getenv returns need not stay valid
    // after setenv; a null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals, as used
    // here, do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// The lock files of these tests go to a folder of their own, removed afterwards.
class Mutex : public ::testing::Test {
protected:
    // The folder is created before the variable points at it, and TearDownTestSuite restores the
    // variable before the folder is removed.
    static void SetUpTestSuite() {
        s_folder = std::make_unique<test::TempFolder>("mutex");
        s_env = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", s_folder->Path().c_str());
    }
    static void TearDownTestSuite() {
        s_env.reset();
        s_folder.reset();
    }

private:
    static inline std::unique_ptr<test::TempFolder> s_folder;
    static inline std::unique_ptr<ScopedEnv> s_env;
};

// The holder lives in its own block; its explicit Exit releases the mutex before the final
// TryAcquire, and its destructor then does nothing.
TEST_F(Mutex, BusyWhileAnotherProcessHoldsIt) {
    const std::string name = UniqueName("busy");
    TMutex mine(name);
    {
        Holder holder(name);
        ASSERT_TRUE(holder.Acquired());
        EXPECT_FALSE(mine.TryAcquire());
        EXPECT_FALSE(mine.Owned());
        holder.Exit();
    }
    EXPECT_TRUE(mine.TryAcquire());
    EXPECT_TRUE(mine.Owned());
}

// The killed holder never releases the mutex, yet the next TryAcquire succeeds at once.
TEST_F(Mutex, FreedWhenTheHolderIsKilled) {
    const std::string name = UniqueName("killed");
    TMutex mine(name);
    Holder holder(name);
    ASSERT_TRUE(holder.Acquired());
    ASSERT_FALSE(mine.TryAcquire());
    holder.Kill();
    EXPECT_TRUE(mine.TryAcquire());
}

TEST_F(Mutex, OwnerSeesItAsOwnedOthersAsBusyUntilReleased) {
    const std::string name = UniqueName("owner");
    TMutex mine(name);
    ASSERT_TRUE(mine.TryAcquire());
    EXPECT_TRUE(mine.TryAcquire()); // already owned: true without waiting
    EXPECT_FALSE(OtherProcessCanAcquire(name));
    mine.Release();
    EXPECT_FALSE(mine.Owned());
    EXPECT_TRUE(OtherProcessCanAcquire(name));

    // SetOwned(true) takes the mutex as TryAcquire does, and SetOwned(false) releases it, as the
    // probes from another process show.
    mine.SetOwned(true);
    EXPECT_FALSE(OtherProcessCanAcquire(name));
    mine.SetOwned(false);
    EXPECT_TRUE(OtherProcessCanAcquire(name));
}

TEST_F(Mutex, DestructionReleases) {
    const std::string name = UniqueName("destroyed");
    {
        TMutex mine(name);
        ASSERT_TRUE(mine.TryAcquire());
    }
    EXPECT_TRUE(OtherProcessCanAcquire(name));
}

// A refused SetOwned(true) throws ECantGetMutexOwnership and leaves the mutex not owned;
// SetOwned(false) on a mutex never owned then throws nothing.
TEST_F(Mutex, SetOwnedOnABusyMutexThrows) {
    const std::string name = UniqueName("setowned");
    TMutex mine(name);
    Holder holder(name);
    ASSERT_TRUE(holder.Acquired());
    try {
        mine.SetOwned(true);
        FAIL() << "no exception";
    } catch (const ECantGetMutexOwnership& e) {
        EXPECT_STREQ(e.what(), "Couldn't gain ownership of Mutex");
    }
    EXPECT_FALSE(mine.Owned());
    EXPECT_NO_THROW(mine.SetOwned(false));
}

// A program the holder starts must not inherit the lock: when the launcher dies,
// the mutex is free even though the program still runs.
TEST_F(Mutex, StartedProgramsDoNotKeepTheLock) {
    // Three processes take part: the test, a holder that takes the mutex and forks a long sleep,
    // and the sleep itself. The holder exits only once the exec has happened, so any lock the
    // sleep inherited would still be held when the test probes.
    const std::string name = UniqueName("inherit");
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        close(report[0]);
        TMutex mutex(name);
        if (!mutex.TryAcquire()) {
            _exit(1);
        }
        // The exec closes this end, so its end of file tells that the exec is done.
        int exec[2];
        if (pipe2(exec, O_CLOEXEC) != 0) {
            _exit(1);
        }
        const pid_t program = fork();
        if (program == 0) {
            close(exec[0]);
            execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(exec[1]);
        char c;
        (void)!read(exec[0], &c, 1);
        (void)!write(report[1], &program, sizeof program);
        _exit(0);
    }
    close(report[1]);
    pid_t program = -1;
    // The holder reports the sleep's pid so that the test can kill it afterwards.
    ASSERT_EQ(read(report[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
    close(report[0]);
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // The probe runs while the sleep is still alive, since only then does a free mutex show that
    // the program kept no lock.
    const bool free = OtherProcessCanAcquire(name);
    kill(program, SIGKILL);
    EXPECT_TRUE(free);
}

// Whatever the name holds, it names one mutex, shared between processes.
TEST_F(Mutex, NamesWithAnyCharactersWork) {
    const std::string base = UniqueName("");
    // The names carry slashes, backslashes, quotes, dot names, a percent escape, bytes above 127,
    // and 114 or 300 characters after the prefix, so lock-file naming must cope with separators
    // and long names.
    const std::vector<std::string> names = {
        base + "slash/in/name",
        base + "back\\slash",
        base + "quote\"d 'name' with spaces",
        base + ".",
        base + "..",
        base + "percent%2F",
        base + "accent\xE9\xFF",
        base + std::string(114, '/'),
        base + std::string(114, 'X'),
        base + std::string(300, 'Y'),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TMutex mine(name);
        ASSERT_TRUE(mine.TryAcquire());
        EXPECT_FALSE(OtherProcessCanAcquire(name));
        mine.Release();
        EXPECT_TRUE(OtherProcessCanAcquire(name));
    }
}

// Names that the lock files could confuse stay apart.
TEST_F(Mutex, DifferentNamesAreDifferentMutexes) {
    const std::string base = UniqueName("");
    // Each pair differs only in a way a lock-file name could lose: a slash against its percent
    // escape, letter case, a ".lock" suffix, and long names that differ only in their last
    // character or in length.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {base + "a/b", base + "a%2Fb"},
        {base + "abc", base + "ABC"},
        {base + "x", base + "x.lock"},
        {base + std::string(200, '/') + "1", base + std::string(200, '/') + "2"},
        {base + std::string(300, 'Y'), base + std::string(301, 'Y')},
    };
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(first + " / " + second);
        TMutex mine(first);
        ASSERT_TRUE(mine.TryAcquire());
        EXPECT_TRUE(OtherProcessCanAcquire(second));
    }
}

// An empty name gives every TMutex its own mutex, so both take theirs in one process and second
// can take its mutex again after releasing it.
TEST_F(Mutex, UnnamedMutexesAreIndependent) {
    TMutex first("");
    TMutex second("");
    EXPECT_TRUE(first.TryAcquire());
    EXPECT_TRUE(second.TryAcquire());
    second.Release();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(Mutex, LockFilesLiveInTheRuntimeFolderOrElseTmp) {
    namespace fs = std::filesystem;
    // A folder of this test's own under the system temporary folder, apart from the suite's
    // runtime folder.
    const fs::path runtime = fs::temp_directory_path() / UniqueName("runtime");
    fs::create_directories(runtime);
    // Lock files go in a subfolder named with the user id: under XDG_RUNTIME_DIR when it is an
    // absolute path, and under /tmp when it is unset, empty or relative.
    const std::string suffix = "/gsp-launcher-" + std::to_string(getuid());
    struct Case {
        const char* value;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {runtime.c_str(), runtime.string() + suffix},
        {nullptr, "/tmp" + suffix},
        {"", "/tmp" + suffix},
        {"relative/dir", "/tmp" + suffix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value == nullptr ? "(unset)" : c.value);
        ScopedEnv env("XDG_RUNTIME_DIR", c.value);
        EXPECT_EQ(TPosixSystemInfo::MutexFolder(), c.folder);
    }
    {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime.c_str());
        TMutex mine(UniqueName("in-runtime"));
        EXPECT_TRUE(mine.TryAcquire());
        // The lock file is MutexName() plus ".lock" in that subfolder, checked while mine still
        // holds the mutex.
        EXPECT_TRUE(fs::exists(runtime.string() + suffix + "/" + mine.MutexName() + ".lock"));
    }
    fs::remove_all(runtime);
}

class HeadlessMutex : public ::testing::Test {
protected:
    // The platform gets a callable that returns 0 and a sink that appends each trace line.
    // SetPlatform installs it for the code under test, and the destructor removes it so no later
    // test sees a platform that is gone.
    HeadlessMutex()
        : platform([] { return 0; }, [this](const std::string& line) { trace.push_back(line); }) {
        SetPlatform(&platform);
    }
    ~HeadlessMutex() override { SetPlatform(nullptr); }

    // trace is declared before platform, so it already exists when platform's constructor receives
    // the lambda that captures this.
    std::vector<std::string> trace;
    THeadlessPlatform platform;
};

TEST_F(HeadlessMutex, HeldByAnotherLauncherIsBusy) {
    // HoldMutex marks the name as held elsewhere, so TryAcquire and SetOwned(true) both fail, and
    // each attempt writes one busy line.
    platform.HoldMutex("KESTRELIDDEMO");
    TMutex mine("KESTRELIDDEMO");
    EXPECT_FALSE(mine.TryAcquire());
    EXPECT_THROW(mine.SetOwned(true), ECantGetMutexOwnership);
    EXPECT_EQ(trace, (std::vector<std::string>{R"(mutex "KESTRELIDDEMO" -> busy)",
                                               R"(mutex "KESTRELIDDEMO" -> busy)"}));
}

// Two TMutex objects with one name in one run act as two launchers: the second finds the mutex
// busy. When the first is destroyed at the end of the block, MutexHeld turns false and a third
// acquires. The quote and backslash appear escaped in the trace.
TEST_F(HeadlessMutex, SecondLauncherOfTheRunFindsItBusyUntilReleased) {
    {
        TMutex first("KESTRELID\"Q\\");
        EXPECT_TRUE(first.TryAcquire());
        EXPECT_TRUE(first.TryAcquire()); // owned: no second wait, no second line
        TMutex second("KESTRELID\"Q\\");
        EXPECT_FALSE(second.TryAcquire());
        EXPECT_TRUE(platform.MutexHeld("KESTRELID\"Q\\"));
    }
    EXPECT_FALSE(platform.MutexHeld("KESTRELID\"Q\\"));
    TMutex third("KESTRELID\"Q\\");
    EXPECT_TRUE(third.TryAcquire());
    EXPECT_EQ(trace, (std::vector<std::string>{R"(mutex "KESTRELID\"Q\\" -> acquired)",
                                               R"(mutex "KESTRELID\"Q\\" -> busy)",
                                               R"(mutex "KESTRELID\"Q\\" -> acquired)"}));
}

} // namespace
} // namespace gsp
