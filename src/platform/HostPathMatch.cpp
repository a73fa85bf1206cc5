/*
 * Resolves Windows path components against the host tree without regard to case, through a
 * two-question directory interface whose default answers come from std::filesystem. MatchHostPath
 * walks from the root one component at a time, asks Exists first, and lists the folder only when
 * the exact spelling misses.
 */
#include "platform/HostPathMatch.h"

#include "base/Text.h"

#include <filesystem>
#include <system_error>

namespace gsp {

namespace fs = std::filesystem;

namespace {

class TStdHostDirectory : public IHostDirectory {
public:
    bool Exists(const std::string& path) const override {
        std::error_code ec;
        return fs::exists(path, ec);
    }
    std::vector<std::string> List(const std::string& dir) const override {
        std::vector<std::string> names;
        std::error_code ec;
        // An error ends the listing without a report, so a missing or unreadable folder gives the
        // names read so far, often none.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            names.push_back(it->path().filename().string());
        }
        return names;
    }
};

// Dir followed by Name, with one separator.
std::string Join(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

} // namespace

const IHostDirectory& HostDirectory() {
    // A single instance for the process, built on first use.
    static const TStdHostDirectory host;
    return host;
}

std::string MatchHostPath(const std::string& root, const std::vector<std::string>& parts,
                          const IHostDirectory& host) {
    // An empty root is treated as "/".
    std::string path = root.empty() ? "/" : root;
    bool found = true;
    for (const std::string& part : parts) {
        std::string name = part;
        if (found && !host.Exists(Join(path, part))) {
            found = false;
            // The first listed entry that is equal without regard to case wins; if none is, found
            // stays false, and this part and every later one are appended as written.
            for (const std::string& entry : host.List(path)) {
                if (SameTextAscii(entry, part)) {
                    name = entry;
                    found = true;
                    break;
                }
            }
        }
        if (path != "/") {
            path += '/';
        }
        path += name;
    }
    return path;
}

} // namespace gsp
