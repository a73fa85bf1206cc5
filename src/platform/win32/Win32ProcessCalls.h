#pragma once

// The system calls a process start makes, gathered so that a test can put its own
// in their place (a start that needs elevation cannot be made to happen on demand).

#include <windows.h>

#include <shellapi.h>

namespace gsp {

struct TWin32ProcessCalls {
    decltype(&::CreateProcessA) CreateProcess = &::CreateProcessA;
    decltype(&::ShellExecuteExA) ShellExecuteEx = &::ShellExecuteExA;
};

} // namespace gsp
