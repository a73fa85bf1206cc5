#pragma once

#include <string>
#include <vector>

namespace gsp {

// What matching a path needs to know of the host's folders: kept to two questions
// so that the matching can run against a small made-up tree.
class IHostDirectory {
public:
    virtual ~IHostDirectory() = default;
    // True when the host path names an existing file or folder.
    virtual bool Exists(const std::string& path) const = 0;
    // The names in the host folder Dir; empty when it cannot be listed (missing,
    // not a folder, no access).
    virtual std::vector<std::string> List(const std::string& dir) const = 0;
};

// The host's own file system.
const IHostDirectory& HostDirectory();

// The host path of Parts below the host folder Root ("/" or a path without a
// trailing separator). Each part takes the spelling of the entry it matches
// without regard to case (its own when an exact entry exists). From the first part
// that matches no entry on, the parts are kept as written and not looked up: nothing
// exists below a missing entry. So the path is walked once, and a long path below
// a missing folder costs no more lookups than a short one.
std::string MatchHostPath(const std::string& root, const std::vector<std::string>& parts,
                          const IHostDirectory& host);

} // namespace gsp
