/*
 * Reads a shortcut file's target, arguments or working directory through a new ShellLink COM
 * object on each call, and can resolve the target first. Every failure, from COM setup to an
 * unreadable field, yields an empty string.
 */
#include "platform/win32/Win32Shortcuts.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <array>
#include <functional>

namespace gsp {

namespace {

enum class TField { Target, ResolvedTarget, Arguments, WorkingDirectory };

std::wstring Wide(const std::string& text) {
    // IPersistFile::Load takes a wide path, so the text is converted from the ANSI code page; the
    // length counted includes the terminating null, which is dropped after the conversion.
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

std::string ReadField(const std::string& path, TField field) {
    // COM is set up on each call. When the thread already has COM, this call still succeeds and
    // the matching CoUninitialize keeps the count balanced. A failed call, such as one under
    // another apartment mode, is not undone.
    const HRESULT init = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::string result;
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_IShellLinkA, reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            std::array<char, MAX_PATH> buffer{};
            bool ok = SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ));
            if (ok && field == TField::ResolvedTarget) {
                // Any match (the shell may look for a moved target), no user interface;
                // the high word is the search's time limit in milliseconds.
                const DWORD flags = SLR_ANY_MATCH | SLR_NO_UI | (3000u << 16);
                // Only S_OK counts here; any other result, including another success code, gives
                // an empty result.
                ok = link->Resolve(::GetActiveWindow(), flags) == S_OK;
            }
            if (ok) {
                switch (field) {
                case TField::Target:
                case TField::ResolvedTarget:
                    // SLGP_SHORTPATH asks for the short (8.3) form of the path.
                    ok = SUCCEEDED(link->GetPath(buffer.data(), MAX_PATH, nullptr, SLGP_SHORTPATH));
                    break;
                case TField::Arguments:
                    ok = SUCCEEDED(link->GetArguments(buffer.data(), MAX_PATH));
                    break;
                case TField::WorkingDirectory:
                    ok = SUCCEEDED(link->GetWorkingDirectory(buffer.data(), MAX_PATH));
                    break;
                }
            }
            if (ok) {
                // The last byte is forced to null so that a full buffer still ends as a string.
                buffer.back() = '\0';
                result = buffer.data();
            }
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(init)) {
        ::CoUninitialize();
    }
    return result;
}

} // namespace

std::string TWin32Shortcuts::Target(const std::string& shortcutPath, bool resolve) {
    return ReadField(shortcutPath, resolve ? TField::ResolvedTarget : TField::Target);
}

std::string TWin32Shortcuts::Arguments(const std::string& shortcutPath) {
    return ReadField(shortcutPath, TField::Arguments);
}

std::string TWin32Shortcuts::WorkingDirectory(const std::string& shortcutPath) {
    return ReadField(shortcutPath, TField::WorkingDirectory);
}

} // namespace gsp
