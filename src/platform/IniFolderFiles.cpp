/*
 * Stores INI files as host files in one folder that a callback names on every call. HostFile joins
 * that folder with a bare file name. ReadString reads the whole file and looks the key up with
 * IniLookup. WriteString reads the file, edits the text with IniEdit and writes it back through
 * WriteFileAtomically, so each call is a complete read cycle.
 */
#include "platform/IniFolderFiles.h"

#include "platform/AtomicFile.h"
#include "platform/IniText.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace gsp {

namespace fs = std::filesystem;

namespace {

// The explicit length 4 puts the NUL byte into the set, so "/", "\", ":" and NUL are all refused
// along with "." and "..".
bool IsBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

// The whole file, or nothing when it cannot be read. A missing file reads as
// empty text.
std::optional<std::string> ReadHostFile(const std::string& path) {
    std::error_code ec;
    // A missing file is empty text, so a write creates the file holding just the new section; an
    // error while checking existence counts as unreadable.
    if (!fs::exists(path, ec)) {
        return ec ? std::nullopt : std::optional<std::string>(std::string());
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // The stream was opened at the end (ate), so tellg gives the file size.
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) {
        return std::nullopt;
    }
    return text;
}

} // namespace

TIniFolderFiles::TIniFolderFiles(std::function<std::string()> hostFolder)
    : m_hostFolder(std::move(hostFolder)) {}

std::string TIniFolderFiles::HostFile(const std::string& fileName) const {
    const std::string folder = m_hostFolder ? m_hostFolder() : std::string();
    // Either an empty folder or a name with a folder part gives an empty path, which both callers
    // treat as failure.
    if (folder.empty() || !IsBareName(fileName)) {
        return {};
    }
    return (fs::path(folder) / fileName).string();
}

std::string TIniFolderFiles::ReadString(const std::string& fileName, const std::string& section,
                                        const std::string& key, const std::string& defaultValue) {
    const std::string path = HostFile(fileName);
    if (path.empty()) {
        return defaultValue;
    }
    const std::optional<std::string> text = ReadHostFile(path);
    if (!text) {
        return defaultValue;
    }
    return IniLookup(*text, section, key).value_or(defaultValue);
}

bool TIniFolderFiles::WriteString(const std::string& fileName, const std::string& section,
                                  const std::string& key, const std::string& value) {
    const std::string path = HostFile(fileName);
    if (path.empty() || !IniWritable(section, key, value)) {
        return false;
    }
    std::error_code ec;
    // Its error is ignored here; the outcome is left to the read and the atomic write that follow.
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::optional<std::string> text = ReadHostFile(path);
    if (!text) {
        return false;
    }
    return WriteFileAtomically(path, IniEdit(*text, section, key, value));
}

} // namespace gsp
