// Process starts of the Win32 platform that need administrator rights: the start is
// made again through the shell's "runas" verb. The system calls are replaced, since
// no program can be made to ask for elevation under the test runner.

#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32ProcessCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gsp {
namespace {

// The error the fake CreateProcess reports by default, so each start takes the runas path unless a
// test sets another error.
constexpr DWORD kElevationRequired = 740;

// What the replaced calls were asked, and what they answer.
struct TFakeSystem {
    // Each test can set this to another error to check that only the elevation error leads to the
    // shell.
    DWORD CreateError = kElevationRequired;
    // Zero: the shell start succeeds with a real process (cmd /c exit ExitCode).
    DWORD ShellError = 0;
    DWORD ExitCode = 0;
    // The fields from here on record what the fakes were given; null pointers are stored as
    // "<null>" by Text.
    int CreateCalls = 0;
    std::string CreateApplication;
    std::string CreateCommandLine;
    std::string CreateDirectory;
    int ShellCalls = 0;
    std::string Verb;
    std::string File;
    std::string Parameters;
    std::string Directory;
    ULONG Mask = 0;
    int Show = 0;
    // The process handle given back to the caller. It is kept so the test can wait on it after
    // Start's own Wait.
    HANDLE Handed = nullptr;
};

// The fakes are plain function pointers with no context, so they report through this global; SetUp
// resets it before each test.
TFakeSystem g_fake;

// Lets tests tell a null argument from an empty string.
std::string Text(const char* text) {
    return text != nullptr ? text : "<null>";
}

std::string SystemCmd() {
    char folder[MAX_PATH];
    // Only the returned length of the buffer is kept, so the unused rest of it never reaches the
    // path.
    const UINT length = ::GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder, length) + "\\cmd.exe";
}

// Records its arguments and always fails, setting CreateError as the last error so Start sees it
// as a system error.
BOOL WINAPI FakeCreateProcess(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES,
                              LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCSTR directory,
                              LPSTARTUPINFOA, LPPROCESS_INFORMATION) {
    ++g_fake.CreateCalls;
    g_fake.CreateApplication = Text(application);
    g_fake.CreateCommandLine = Text(commandLine);
    g_fake.CreateDirectory = Text(directory);
    ::SetLastError(g_fake.CreateError);
    return FALSE;
}

BOOL WINAPI FakeShellExecuteEx(SHELLEXECUTEINFOA* info) {
    ++g_fake.ShellCalls;
    g_fake.Verb = Text(info->lpVerb);
    g_fake.File = Text(info->lpFile);
    g_fake.Parameters = Text(info->lpParameters);
    g_fake.Directory = Text(info->lpDirectory);
    g_fake.Mask = info->fMask;
    g_fake.Show = info->nShow;
    // A nonzero ShellError models a refused or failed elevation: the call fails with that error
    // set.
    if (g_fake.ShellError != 0) {
        ::SetLastError(g_fake.ShellError);
        return FALSE;
    }
    // The elevated program: a real process whose handle the caller must wait on.
    const std::string cmd = SystemCmd();
    std::string line = "\"" + cmd + "\" /c exit " + std::to_string(g_fake.ExitCode);
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(cmd.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &started)) {
        return FALSE;
    }
    ::CloseHandle(started.hThread);
    // The handle goes back only when the caller asked for it with SEE_MASK_NOCLOSEPROCESS.
    // Otherwise it is closed here so that nothing leaks.
    info->hProcess = (info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0 ? started.hProcess : nullptr;
    if (info->hProcess == nullptr) {
        ::CloseHandle(started.hProcess);
    }
    g_fake.Handed = info->hProcess;
    return TRUE;
}

class Win32ProcessesTest : public ::testing::Test {
protected:
    void SetUp() override { g_fake = TFakeSystem{}; }

    // m_calls is declared before m_processes, so it is built first and m_processes gets a pointer
    // to a finished object.
    TWin32ProcessCalls m_calls{&FakeCreateProcess, &FakeShellExecuteEx};
    TWin32Processes m_processes{&m_calls};
};

TEST_F(Win32ProcessesTest, AStartThatNeedsElevationIsMadeAgainThroughRunas) {
    g_fake.ExitCode = 7;
    auto process =
        m_processes.Start("D:\\Setup Files\\Setup.exe",
                          "\"D:\\Setup Files\\Setup.exe\" /S  /D=C:\\Game", "D:\\Setup Files");
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(g_fake.CreateCalls, 1);
    EXPECT_EQ(g_fake.CreateApplication, "D:\\Setup Files\\Setup.exe");
    EXPECT_EQ(g_fake.CreateCommandLine, "\"D:\\Setup Files\\Setup.exe\" /S  /D=C:\\Game");
    ASSERT_EQ(g_fake.ShellCalls, 1);
    EXPECT_EQ(g_fake.Verb, "runas");
    EXPECT_EQ(g_fake.File, "D:\\Setup Files\\Setup.exe");
    // The parameters are the command line with the quoted program and one space removed. The
    // double space before /D survives, so the rest is passed on as it stands, not split again.
    EXPECT_EQ(g_fake.Parameters, "/S  /D=C:\\Game");
    EXPECT_EQ(g_fake.Directory, "D:\\Setup Files");
    EXPECT_NE(g_fake.Mask & SEE_MASK_NOCLOSEPROCESS, 0u);
    EXPECT_EQ(g_fake.Show, SW_SHOWNORMAL);
    // The waited start waits on the handle the shell gave and reports its exit code.
    EXPECT_EQ(process->Wait(), 7u);
    // A zero-timeout wait gives WAIT_OBJECT_0 only on a valid handle to an ended process, so Wait
    // left the shell's handle open.
    EXPECT_EQ(::WaitForSingleObject(g_fake.Handed, 0), WAIT_OBJECT_0);
    EXPECT_EQ(process->Wait(), 7u);
}

TEST_F(Win32ProcessesTest, WithoutParametersOrFolderTheShellIsGivenNone) {
    auto process = m_processes.Start("D:\\Setup.exe", "\"D:\\Setup.exe\"", "");
    ASSERT_NE(process, nullptr);
    // An empty working folder reaches both calls as null, and a command line with nothing after
    // the program gives null parameters, not an empty string.
    EXPECT_EQ(g_fake.CreateDirectory, "<null>");
    EXPECT_EQ(g_fake.File, "D:\\Setup.exe");
    EXPECT_EQ(g_fake.Parameters, "<null>");
    EXPECT_EQ(g_fake.Directory, "<null>");
    // The fake's default ExitCode is 0.
    EXPECT_EQ(process->Wait(), 0u);
}

TEST_F(Win32ProcessesTest, ARefusedElevationIsAFailedStart) {
    for (const DWORD shellError : {DWORD{ERROR_CANCELLED}, DWORD{ERROR_FILE_NOT_FOUND}}) {
        SCOPED_TRACE(shellError);
        // SetUp runs once per test, so the fake is reset for each loop pass.
        g_fake = TFakeSystem{};
        g_fake.ShellError = shellError;
        // Whether the user cancels or the shell cannot find the file, the result is a failed start
        // after exactly one shell attempt.
        EXPECT_EQ(m_processes.Start("D:\\Setup.exe", "D:\\Setup.exe", ""), nullptr);
        EXPECT_EQ(g_fake.ShellCalls, 1);
    }
}

TEST_F(Win32ProcessesTest, OtherStartErrorsAreNotRetried) {
    // None of these is the elevation error, so each fails after one create call and the shell is
    // never tried.
    for (const DWORD error : {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED},
                              DWORD{ERROR_BAD_EXE_FORMAT}, DWORD{ERROR_DIRECTORY}}) {
        SCOPED_TRACE(error);
        g_fake = TFakeSystem{};
        g_fake.CreateError = error;
        EXPECT_EQ(m_processes.Start("D:\\Setup.exe", "D:\\Setup.exe", "D:\\"), nullptr);
        EXPECT_EQ(g_fake.CreateCalls, 1);
        EXPECT_EQ(g_fake.ShellCalls, 0);
    }
}

} // namespace
} // namespace gsp
