#pragma once

// Reading shell-link (.lnk) files: the header, the target's item-identifier list,
// the link information (local and network paths), the string data and the
// environment-variable block. Pure code on bytes; every size and offset in the
// file is checked, so truncated or hostile files give nothing rather than a
// crash.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gsp {

// The code page of a link's 8-bit strings (they carry no mark of their own).
enum class TAnsiCodePage { Windows1252, Windows1251 };

// What a shortcut holds. Texts are UTF-8 (host file names are UTF-8); a field the
// file does not hold is empty.
struct TShellLinkData {
    std::uint32_t LinkFlags = 0;
    std::string LinkInfoLocalPath;   // local base path + common path suffix
    std::string LinkInfoNetworkPath; // network share name + "\" + common path suffix
    std::string IdListPath;          // the item-identifier list, when it names a drive path
    std::string EnvironmentTarget;   // the environment-variable block, unexpanded
    std::string Description;
    std::string RelativePath;
    std::string WorkingDirectory;
    std::string Arguments;
    std::string IconLocation;

    // The stored target: the local link-information path, else the item list's
    // path, else the network path, else the environment block's target.
    std::string Target() const;
};

// Nothing when Bytes are not a shell link (wrong header) or are cut short before
// the string data ends. Blocks after the string data that are damaged are
// skipped.
std::optional<TShellLinkData> ParseShellLink(std::string_view bytes,
                                             TAnsiCodePage codePage = TAnsiCodePage::Windows1252);

} // namespace gsp
