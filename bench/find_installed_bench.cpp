// Times FindInstalledApplication over a generated tree of 200,000 files in
// 20,000 folders whose one unique file comes last in listing order, next to
// `find TREE -iname NAME` on the same tree. The tree is made under the system's
// temporary folder and removed at the end. Prints the best of a few runs of each.

#include "applications/ScriptApplication.h"
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kTopFolders = 20;
constexpr int kSubFolders = 1000; // in each top folder: 20,000 folders holding files
constexpr int kFilesPerFolder = 10;
constexpr int kRuns = 3;
const char* const kUnique = "zz_unique.id";

class TBenchHost : public gsp::IApplicationHost {
public:
    bool GetCDNumber(std::string& value) override {
        value = "1";
        return true;
    }
    std::string LauncherPath() override { return "D:\\launch.exe"; }
    void CloseLauncher() override {}
};

void MakeTree(const fs::path& root) {
    char name[32];
    for (int t = 0; t < kTopFolders; ++t) {
        std::snprintf(name, sizeof name, "top%02d", t);
        const fs::path top = root / name;
        for (int s = 0; s < kSubFolders; ++s) {
            std::snprintf(name, sizeof name, "sub%04d", s);
            const fs::path folder = top / name;
            fs::create_directories(folder);
            for (int f = 0; f < kFilesPerFolder; ++f) {
                std::snprintf(name, sizeof name, "file%02d.dat", f);
                std::ofstream(folder / name) << 'x';
            }
        }
    }
    // The last folder in listing order: its last entry is the one file looked for.
    std::snprintf(name, sizeof name, "top%02d/sub%04d", kTopFolders - 1, kSubFolders - 1);
    fs::remove(root / name / "file09.dat");
    std::ofstream(root / name / kUnique) << 'x';
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main() {
    const fs::path root =
        fs::temp_directory_path() / ("gsp-find-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    auto start = std::chrono::steady_clock::now();
    MakeTree(root);
    std::printf("tree: %d files in %d folders under %s, made in %.1f s\n",
                kTopFolders * kSubFolders * kFilesPerFolder, kTopFolders * kSubFolders,
                root.string().c_str(), SecondsSince(start));

    gsp::THeadlessPlatform platform({}, {});
    platform.Drives().Map('C', root.string(), gsp::TDriveType::Fixed);
    gsp::SetPlatform(&platform);
    gsp::TScriptApplication app("BENCH", std::make_unique<TBenchHost>());
    app.UniqueFileName = "ZZ_UNIQUE.ID";

    double bestSearch = 1e9;
    std::string found;
    for (int run = 0; run < kRuns; ++run) {
        found.clear();
        start = std::chrono::steady_clock::now();
        const bool ok = app.FindInstalledApplication(found);
        bestSearch = std::min(bestSearch, SecondsSince(start));
        if (!ok) {
            std::printf("FindInstalledApplication found nothing\n");
        }
    }
    gsp::SetPlatform(nullptr);

    const std::string command = "find '" + root.string() + "' -iname '" + kUnique + "' > /dev/null";
    double bestFind = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            std::printf("find failed\n");
        }
        bestFind = std::min(bestFind, SecondsSince(start));
    }
    std::printf("FindInstalledApplication: %.3f s (found %s)\n", bestSearch, found.c_str());
    std::printf("find -iname:              %.3f s\n", bestFind);
    std::printf("ratio search / find:      %.2f\n", bestSearch / bestFind);
    fs::remove_all(root);
    return 0;
}
