// Reading the INI file of installed applications: a file of 5,000 keys, read one
// key per call as the launcher does (the file is opened and parsed each time).

#include "platform/IniFolderFiles.h"
#include "platform/IniText.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int KeyCount = 5000;

std::string FiveThousandKeys() {
    std::string text = "[Storage]\r\n";
    for (int i = 0; i < KeyCount; ++i) {
        if (i == KeyCount / 2) {
            text += "[Apps]\r\n";
        }
        text += std::to_string(i) + "-" + std::to_string(i % 97) +
                "=C:\\Program Files\\Application " + std::to_string(i) + "\\program.exe\r\n";
    }
    return text;
}

class IniFolder {
public:
    IniFolder() {
        m_folder =
            std::filesystem::temp_directory_path() / ("gsp-inibench-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        std::ofstream(m_folder / "Wrenfold.ini", std::ios::binary) << FiveThousandKeys();
    }
    ~IniFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    std::string Path() const { return m_folder.string(); }

private:
    std::filesystem::path m_folder;
};

// The last key of the file: the whole file is scanned.
void BM_ReadStringFromFile(benchmark::State& state) {
    IniFolder folder;
    gsp::TIniFolderFiles ini([&] { return folder.Path(); });
    const std::string key =
        std::to_string(KeyCount - 1) + "-" + std::to_string((KeyCount - 1) % 97);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.ReadString("Wrenfold.ini", "Apps", key, ""));
    }
}
BENCHMARK(BM_ReadStringFromFile)->Unit(benchmark::kMicrosecond);

// A key that is missing: the read gives the default after the whole section.
void BM_ReadMissingKeyFromFile(benchmark::State& state) {
    IniFolder folder;
    gsp::TIniFolderFiles ini([&] { return folder.Path(); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.ReadString("Wrenfold.ini", "Apps", "missing", "dflt"));
    }
}
BENCHMARK(BM_ReadMissingKeyFromFile)->Unit(benchmark::kMicrosecond);

// The parse alone, on text already in memory.
void BM_LookupInText(benchmark::State& state) {
    const std::string text = FiveThousandKeys();
    const std::string key =
        std::to_string(KeyCount - 1) + "-" + std::to_string((KeyCount - 1) % 97);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gsp::IniLookup(text, "apps", key));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LookupInText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
