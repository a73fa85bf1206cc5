#include "platform/HostPathMatch.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gsp {
namespace {

// A made-up host tree that counts the questions asked of it.
class TCountingHost : public IHostDirectory {
public:
    // Adds a folder or file and every folder above it ("/disc/SubDir/Inner.TXT").
    void Add(const std::string& path) {
        std::string dir = "/";
        std::size_t start = 1;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) {
                end = path.size();
            }
            const std::string name = path.substr(start, end - start);
            const std::string full = dir == "/" ? "/" + name : dir + "/" + name;
            m_entries[dir].insert(name);
            m_paths.insert(full);
            dir = full;
            start = end + 1;
        }
    }
    bool Exists(const std::string& path) const override {
        ++lookups;
        return m_paths.count(path) > 0;
    }
    std::vector<std::string> List(const std::string& dir) const override {
        ++lookups;
        const auto it = m_entries.find(dir);
        return it == m_entries.end()
                   ? std::vector<std::string>{}
                   : std::vector<std::string>(it->second.begin(), it->second.end());
    }

    mutable int lookups = 0;

private:
    std::set<std::string> m_paths;
    std::map<std::string, std::set<std::string>> m_entries;
};

std::vector<std::string> Parts(std::initializer_list<const char*> names) {
    return {names.begin(), names.end()};
}

TEST(HostPathMatch, TakesTheSpellingOfEachEntryAndAsksOnlyWhatItNeeds) {
    TCountingHost host;
    host.Add("/disc/SubDir/Inner.TXT");
    host.Add("/disc/SubDir/deeper");
    struct Case {
        std::string root;
        std::vector<std::string> parts;
        std::string path;
        int lookups; // an exact entry takes one question, another spelling two
    };
    const std::vector<Case> cases = {
        {"/disc", Parts({"SubDir", "Inner.TXT"}), "/disc/SubDir/Inner.TXT", 2},
        {"/disc", Parts({"subdir", "INNER.txt"}), "/disc/SubDir/Inner.TXT", 4},
        {"/disc", Parts({"SUBDIR", "deeper"}), "/disc/SubDir/deeper", 3},
        {"/disc", Parts({"subdir", "New.txt"}), "/disc/SubDir/New.txt", 4},
        // Nothing below a missing folder is looked up.
        {"/disc", Parts({"Missing", "Sub", "New.txt"}), "/disc/Missing/Sub/New.txt", 2},
        // Nor below a file.
        {"/disc", Parts({"subdir", "inner.txt", "x"}), "/disc/SubDir/Inner.TXT/x", 6},
        {"/disc", Parts({}), "/disc", 0},
        {"/", Parts({"DISC", "subdir"}), "/disc/SubDir", 4},
        {"", Parts({"disc"}), "/disc", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        host.lookups = 0;
        EXPECT_EQ(MatchHostPath(c.root, c.parts, host), c.path);
        EXPECT_EQ(host.lookups, c.lookups);
    }
}

// A long path below a missing folder once took two lookups a part, each of them
// handing the whole path so far to the host: time grew with the square of the
// length (over two minutes for 50,000 parts).
TEST(HostPathMatch, LongPathBelowAMissingFolderIsNotLookedUpPartByPart) {
    TCountingHost host;
    host.Add("/disc/SubDir");
    std::vector<std::string> parts = {"subdir", "missing"};
    std::string expected = "/disc/SubDir/missing";
    for (int i = 0; i < 10000; ++i) {
        parts.push_back("a");
        expected += "/a";
    }
    EXPECT_EQ(MatchHostPath("/disc", parts, host), expected);
    EXPECT_EQ(host.lookups, 4);
}

} // namespace
} // namespace gsp
