// Maps long Windows-form paths to host paths through a drive table, printing the
// time each one takes. The drive is a real temporary folder; the paths run below
// a folder of it (matched without regard to case) into parts that do not exist,
// as a script that builds a path in a loop would make them.

#include "platform/DriveTable.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string LongPath(int parts) {
    std::string path = "D:\\SUBDIR";
    path.reserve(path.size() + static_cast<std::size_t>(parts) * 2);
    for (int i = 0; i < parts; ++i) {
        path += "\\a";
    }
    return path;
}

} // namespace

int main() {
    const fs::path root =
        fs::temp_directory_path() / ("gsp-path-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "SubDir");
    gsp::TDriveTable drives;
    drives.Map('D', root.string(), gsp::TDriveType::CdRom);
    for (int parts : {1000, 10000, 50000}) {
        const std::string path = LongPath(parts);
        const auto start = std::chrono::steady_clock::now();
        const std::string host = drives.ToHost(path);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        std::printf("%6d parts (%6zu bytes): %10.3f ms, host path %zu bytes\n", parts, path.size(),
                    took.count(), host.size());
    }
    fs::remove_all(root);
    return 0;
}
