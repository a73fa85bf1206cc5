// Reading a member of a compound file against reading the same bytes from a plain
// file, in the same run: opening the last of 10,000 members, then reading a 10 MB
// member, then reading the open member again (the read path alone). Prints the
// median times and the ratio compound / plain. The search walks every entry before
// the member, so opening costs about a sequential read of the bytes before it.

#include "storage/SimpleCompoundFileSystem.h"
#include "storage/Stream.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Four bytes, least significant first: 0x0A0B0C0D gives 0D 0C 0B 0A. Every name and every data
// block in the compound file is preceded by one of these.
std::string Le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

// Median wall time of Runs calls, in microseconds.
double MedianMicros(int runs, const std::function<void()>& work) {
    // Sorting and taking index size / 2 gives the middle sample: with 31 runs, that is index 15 of
    // the sorted times.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::uint64_t ReadThrough(gsp::TStream& stream, std::vector<char>& buffer) {
    std::uint64_t total = 0;
    // Reads until Read returns 0, summing the counts. The 10 MiB member takes at least 160 reads
    // of the 64 KiB buffer.
    for (std::size_t n; (n = stream.Read(buffer.data(), buffer.size())) > 0;) {
        total += n;
    }
    return total;
}

// The ratio divides compound by plain, so 2.00x means the compound file took twice as long.
void Report(const char* what, double compound, double plain) {
    std::printf("%-44s compound %10.1f us   plain %10.1f us   ratio %.2fx\n", what, compound, plain,
                compound / plain);
}

} // namespace

int main() {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps concurrent runs from sharing files.
    const fs::path dir =
        fs::temp_directory_path() / ("gsp-compound-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string compoundPath = (dir / "media.dat").string();
    const std::string plainPath = (dir / "big.bin").string();

    std::string big(10 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        // Each byte is bits 24 to 31 of i times a constant, so the payload is not one repeated
        // value; for i = 1 it is 158.
        big[i] = static_cast<char>((i * 2654435761U) >> 24);
    }
    {
        // The block closes both streams before file_size and the timed reads, so the files are
        // complete on disk.
        std::ofstream out(compoundPath, std::ios::binary);
        // 9,999 filler members, each holding 0 to 4,095 bytes, come before the 10 MiB member that
        // is looked up.
        for (int i = 0; i < 9999; ++i) {
            const std::string name = "Images\\frame" + std::to_string(i) + ".bmp";
            const std::string data(static_cast<std::size_t>(i % 4096), 'x');
            out << Le32(static_cast<std::uint32_t>(name.size())) << name
                << Le32(static_cast<std::uint32_t>(data.size())) << data;
        }
        const std::string name = "Sounds\\Theme.wav";
        out << Le32(static_cast<std::uint32_t>(name.size())) << name
            << Le32(static_cast<std::uint32_t>(big.size())) << big;
        std::ofstream(plainPath, std::ios::binary) << big;
    }
    std::printf("compound file: %ju bytes, 10,000 members; last member and plain file: %zu bytes\n",
                static_cast<std::uintmax_t>(fs::file_size(compoundPath)), big.size());

    std::vector<char> buffer(64 * 1024);
    std::uint64_t sink = 0;
    const int runs = 31;

    const double openCompound = MedianMicros(runs, [&] {
        // Each run builds and destroys the stream, so the timing covers finding the member. The
        // name given differs in case from the stored Sounds\\Theme.wav.
        gsp::TCompoundReaderStream s(compoundPath, "media.dat", "sounds\\theme.wav");
        sink += s.Size();
    });
    const double openPlain = MedianMicros(runs, [&] {
        gsp::TFileStream s(plainPath, "big.bin");
        sink += s.Size();
    });
    Report("open the last of 10,000 members", openCompound, openPlain);

    const double readCompound = MedianMicros(runs, [&] {
        gsp::TCompoundReaderStream s(compoundPath, "media.dat", "sounds\\theme.wav");
        sink += ReadThrough(s, buffer);
    });
    const double readPlain = MedianMicros(runs, [&] {
        gsp::TFileStream s(plainPath, "big.bin");
        sink += ReadThrough(s, buffer);
    });
    Report("open and read the 10 MB member", readCompound, readPlain);

    // Opened once, outside the timed runs. The Seek to 0 is needed because each run leaves the
    // position at the end, where ReadThrough would read nothing.
    gsp::TCompoundReaderStream member(compoundPath, "media.dat", "sounds\\theme.wav");
    gsp::TFileStream plain(plainPath, "big.bin");
    const double rereadCompound = MedianMicros(runs, [&] {
        member.Seek(std::uint64_t{0});
        sink += ReadThrough(member, buffer);
    });
    const double rereadPlain = MedianMicros(runs, [&] {
        plain.Seek(std::uint64_t{0});
        sink += ReadThrough(plain, buffer);
    });
    Report("read the open 10 MB member again", rereadCompound, rereadPlain);

    fs::remove_all(dir);
    // Every size and byte count feeds sink, so the timed work has a result that is used; a zero
    // total makes the exit status 1.
    return sink == 0 ? 1 : 0;
}
