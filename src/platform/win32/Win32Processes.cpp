/*
 * Starts programs and shell actions on Windows. Start tries CreateProcessA first. Only when that
 * fails with the elevation error does it repeat the start through ShellExecuteExA with "runas".
 * Both paths hand their process handle to a TWin32Process, which waits for the exit and keeps the
 * exit code. The system calls come from m_calls when it is set, and otherwise from a static table
 * of the real functions.
 */
#include "platform/win32/Win32Processes.h"

#include "platform/CommandLineArgs.h"
#include "platform/win32/Win32ProcessCalls.h"

#include <windows.h>

#include <shellapi.h>
// The interface's own name, not the macro for ShellExecuteA.
#undef ShellExecute

#include <vector>

namespace gsp {

namespace {

// The waitable handle of a started process, closed by its holder.
class TWin32Process : public IProcess {
public:
    explicit TWin32Process(HANDLE process) : m_process(process) {}
    ~TWin32Process() override { ::CloseHandle(m_process); }
    TWin32Process(const TWin32Process&) = delete;
    TWin32Process& operator=(const TWin32Process&) = delete;

    // The first call blocks until the process ends and records its exit code; later calls return
    // the recorded code. If the code cannot be read, 1 stands.
    std::uint32_t Wait() override {
        if (!m_done) {
            ::WaitForSingleObject(m_process, INFINITE);
            DWORD code = 1;
            ::GetExitCodeProcess(m_process, &code);
            m_code = code;
            m_done = true;
        }
        return m_code;
    }

private:
    HANDLE m_process;
    bool m_done = false;
    std::uint32_t m_code = 0;
};

// ERROR_ELEVATION_REQUIRED: the program's manifest asks for administrator rights.
// Not every SDK's headers name it.
constexpr DWORD kElevationRequired = 740;

const char* OrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

std::unique_ptr<IProcess> StartElevated(const TWin32ProcessCalls& calls, const std::string& program,
                                        const std::string& commandLine,
                                        const std::string& workingFolder) {
    // ShellExecuteExA takes the program and its parameters separately, whereas CreateProcessA gets
    // the whole command line.
    const std::string parameters = CommandLineParameters(commandLine);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "runas";
    info.lpFile = program.c_str();
    info.lpParameters = OrNull(parameters);
    info.lpDirectory = OrNull(workingFolder);
    info.nShow = SW_SHOWNORMAL;
    // SEE_MASK_NOCLOSEPROCESS makes the handle come back; a successful call can still give no
    // process handle, and that is treated as a failure.
    if (!calls.ShellExecuteEx(&info) || info.hProcess == nullptr) {
        return nullptr;
    }
    return std::make_unique<TWin32Process>(info.hProcess);
}

} // namespace

std::unique_ptr<IProcess> TWin32Processes::Start(const std::string& program,
                                                 const std::string& commandLine,
                                                 const std::string& workingFolder) {
    // CreateProcessA may write into the command line, so it gets its own copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ::GetStartupInfoA(&startup);
    PROCESS_INFORMATION info{};
    static const TWin32ProcessCalls systemCalls;
    const TWin32ProcessCalls& calls = m_calls != nullptr ? *m_calls : systemCalls;
    if (!calls.CreateProcess(OrNull(program), line.data(), nullptr, nullptr, FALSE,
                             NORMAL_PRIORITY_CLASS, nullptr, OrNull(workingFolder), &startup,
                             &info)) {
        // GetLastError is read straight after the failing call, before anything else can change
        // it.
        if (::GetLastError() == kElevationRequired) {
            return StartElevated(calls, program, commandLine, workingFolder);
        }
        return nullptr;
    }
    ::CloseHandle(info.hThread);
    return std::make_unique<TWin32Process>(info.hProcess);
}

int TWin32Processes::ShellExecute(const std::string& verb, const std::string& file,
                                  const std::string& parameters, const std::string& directory,
                                  int show) {
    const HINSTANCE result = ::ShellExecuteA(::GetActiveWindow(), OrNull(verb), file.c_str(),
                                             OrNull(parameters), OrNull(directory), show);
    return static_cast<int>(reinterpret_cast<INT_PTR>(result));
}

} // namespace gsp
