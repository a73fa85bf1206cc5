#include "launcher/core/TempFolder.h"

#include <random>

namespace gsp {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "gsp-headless-";

// "123" of "gsp-headless-123-456", or empty for names of another form.
std::string OwnerOf(const std::string& name) {
    const std::string prefix = kPrefix;
    if (name.rfind(prefix, 0) != 0) {
        return {};
    }
    const auto dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size()) {
        return {};
    }
    std::string pid = name.substr(prefix.size(), dash - prefix.size());
    for (const char c : pid) {
        if (c < '0' || c > '9') {
            return {};
        }
    }
    return pid;
}

} // namespace

std::string OwnProcessId() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self", ec);
    return ec ? std::string() : self.filename().string();
}

void RemoveOrphanedTempFolders(const fs::path& parent) {
    std::error_code ec;
    if (!fs::is_directory("/proc/self", ec)) {
        return;
    }
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string owner = OwnerOf(it->path().filename().string());
        std::error_code entryEc;
        // A link is never followed: it may point anywhere on the host.
        if (owner.empty() || it->is_symlink(entryEc) || !it->is_directory(entryEc) ||
            fs::exists(fs::path("/proc") / owner, entryEc) || entryEc) {
            continue;
        }
        fs::remove_all(it->path(), entryEc);
    }
}

TTempFolder::TTempFolder() {
    std::error_code ec;
    // temp_directory_path fails (rather than returning a path) when TMPDIR names
    // nothing usable; the run then reports that it has no C: drive.
    const fs::path parent = fs::temp_directory_path(ec);
    if (ec || parent.empty()) {
        return;
    }
    RemoveOrphanedTempFolders(parent);
    const std::string pid = OwnProcessId();
    const std::string stem = kPrefix + (pid.empty() ? std::string() : pid + "-");
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const fs::path candidate = parent / (stem + std::to_string(random()));
        if (fs::create_directory(candidate, ec)) {
            m_path = candidate.string();
        }
    }
}

TTempFolder::~TTempFolder() {
    if (!m_path.empty()) {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
}

} // namespace gsp
