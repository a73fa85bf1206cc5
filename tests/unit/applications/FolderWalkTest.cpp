#include "applications/FolderWalk.h"
#include "platform/headless/HeadlessPlatform.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace gsp::test {
namespace {

class FolderWalkTest : public ::testing::Test {
protected:
    FolderWalkTest() : tree("walk"), platform({}, {}) {
        platform.Drives().Map('C', tree.Path().string(), TDriveType::Fixed);
        SetPlatform(&platform);
    }
    ~FolderWalkTest() override { SetPlatform(nullptr); }

    // The files the walk reports, as folder + name, until StopAt is met.
    std::vector<std::string> Files(const std::string& folder, const std::string& stopAt = {},
                                   const std::string& skip = {}, bool* stopped = nullptr) {
        std::vector<std::string> seen;
        TFolderWalk walk;
        walk.OnFile = [&](const std::string& in, const std::string& name) {
            seen.push_back(in + name);
            return name == stopAt;
        };
        walk.SkipFolder = [&](const std::string& in) { return in == skip; };
        const bool result = walk.Walk(folder);
        if (stopped != nullptr) {
            *stopped = result;
        }
        return seen;
    }

    TempFolder tree;
    THeadlessPlatform platform;
};

TEST_F(FolderWalkTest, EntersEachFolderWhereTheListingMeetsIt) {
    tree.File("d.txt");
    tree.File("A/z.txt");
    tree.File("A/Inner/x.txt");
    tree.File("b.txt");
    tree.File("C/y.txt");
    const std::vector<std::string> all = {"C:\\A\\Inner\\x.txt", "C:\\A\\z.txt", "C:\\b.txt",
                                          "C:\\C\\y.txt", "C:\\d.txt"};
    EXPECT_EQ(Files("C:\\"), all);
    EXPECT_EQ(Files("C:"), all); // the "\" is added

    bool stopped = false;
    EXPECT_EQ(Files("C:\\", "z.txt", {}, &stopped),
              (std::vector<std::string>{"C:\\A\\Inner\\x.txt", "C:\\A\\z.txt"}));
    EXPECT_TRUE(stopped);
    EXPECT_EQ(Files("C:\\", {}, "C:\\A\\", &stopped),
              (std::vector<std::string>{"C:\\b.txt", "C:\\C\\y.txt", "C:\\d.txt"}));
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(Files("C:\\Missing\\").empty());
}

TEST_F(FolderWalkTest, DoesNotFollowFolderLinks) {
    tree.File("A/a.txt");
    tree.File("target.txt");
    namespace fs = std::filesystem;
    // Two loops in one folder would double the work at every level if followed.
    std::error_code error;
    fs::create_directory_symlink(tree.Path(), tree.Path() / "A" / "up", error);
    if (error) {
        // Windows makes links only for privileged users, Wine not at all.
        GTEST_SKIP() << "this host makes no folder links: " << error.message();
    }
    fs::create_directory_symlink(tree.Path() / "A", tree.Path() / "A" / "self");
    fs::create_symlink(tree.Path() / "target.txt", tree.Path() / "A" / "linked.txt");
    EXPECT_EQ(Files("C:\\"),
              (std::vector<std::string>{"C:\\A\\a.txt", "C:\\A\\linked.txt", "C:\\target.txt"}));
}

TEST_F(FolderWalkTest, FoldersBeyondThePathLimitAreSkipped) {
    std::string relative;
    for (int level = 1; level <= 300; ++level) {
        relative += "d/";
        tree.File(relative + "f");
    }
    const std::vector<std::string> seen = Files("C:\\");
    ASSERT_FALSE(seen.empty());
    // "C:\d\...\d\" with N levels has 3 + 2N characters; "*.*" must fit behind it.
    const std::size_t deepest = (TFolderWalk::kMaxPath - 1 - 3 - 3) / 2;
#ifdef _WIN32
    // Drive C: is a folder below the host's temporary folder, whose own path limit
    // is reached first: no deeper folder than the limit, though maybe fewer.
    EXPECT_LE(seen.size(), deepest);
#else
    EXPECT_EQ(seen.size(), deepest);
#endif
    for (const std::string& file : seen) {
        EXPECT_LT(file.size() - 1 + 3, TFolderWalk::kMaxPath);
    }
}

} // namespace
} // namespace gsp::test
