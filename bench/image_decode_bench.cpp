// Decoding a full-HD picture, as a disc's background image would be: a 24-bit bitmap
// and a JPEG (quality 90, 4:2:0), both made in memory from the same synthetic pixels.
//
//   image_decode_bench [benchmark options]
//   image_decode_bench --write-files DIR   writes DIR/bench1080.bmp and DIR/bench1080.jpg,
//                                          to time other decoders on the same files

#include "presentation/ImageDecoder.h"
#include "storage/Stream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Smooth gradients with a little noise, so that the JPEG holds detail like a photo.
std::vector<std::uint8_t> SyntheticRgb() {
    // Three bytes per pixel in R, G, B order, 6,220,800 bytes in all; the cast makes the product
    // size_t.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    std::uint32_t seed = 12345;
    std::size_t i = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A linear congruential step from a fixed seed, so every run builds identical pixels
            // and identical encoded files.
            seed = seed * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the noise runs from -8 to 7.
            const int noise = static_cast<int>(seed >> 28) - 8;
            // Red rises along x to 254 at x = 1919, and green rises along y. Blue alternates
            // between 200 and 60 in 64-pixel squares.
            const int r = x * 255 / kWidth + noise;
            const int g = y * 255 / kHeight + noise;
            const int b = ((x / 64 + y / 64) % 2 == 0 ? 200 : 60) + noise;
            for (const int v : {r, g, b}) {
                // Clamps each channel to 0..255, since the noise can push a value outside that
                // range.
                rgb[i++] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
    }
    return rgb;
}

// Appends the low bytes of value, least significant first, as the BMP header fields require.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

std::vector<std::uint8_t> EncodeBmp24(const std::vector<std::uint8_t>& rgb) {
    // Rows are padded to a multiple of 4 bytes. 1920 * 3 = 5,760 already is one, so no padding is
    // added at this width.
    const std::uint32_t stride = (kWidth * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * kHeight;
    std::vector<std::uint8_t> out = {'B', 'M'};
    // 54 is the 14-byte file header plus the 40-byte info header that the fields below fill in.
    Put(out, 54 + imageSize, 4);
    Put(out, 0, 4);
    Put(out, 54, 4);
    Put(out, 40, 4);
    Put(out, kWidth, 4);
    // A positive height means the rows are stored bottom-up, hence the reversed loop below.
    Put(out, kHeight, 4);
    Put(out, 1, 2);
    Put(out, 24, 2);
    Put(out, 0, 4);
    Put(out, imageSize, 4);
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    for (int y = kHeight - 1; y >= 0; --y) {
        const std::uint8_t* row = rgb.data() + static_cast<std::size_t>(y) * kWidth * 3;
        for (int x = 0; x < kWidth; ++x) {
            // Pixels are stored in blue, green, red order.
            out.insert(out.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
        }
        out.resize(out.size() + (stride - kWidth * 3), 0);
    }
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint8_t>& rgb) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates buffer. After jpeg_finish_compress, buffer and size describe the encoded
    // file, which is copied out before buffer is freed.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kWidth;
    info.image_height = kHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after that field is set.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The API takes a non-const row pointer, hence the const_cast.
        JSAMPROW row = const_cast<JSAMPROW>(
            rgb.data() + static_cast<std::size_t>(info.next_scanline) * kWidth * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

const std::vector<std::uint8_t>& Pixels() {
    // Built on the first call and shared by both benchmarks and by --write-files.
    static const std::vector<std::uint8_t> rgb = SyntheticRgb();
    return rgb;
}

void Decode(benchmark::State& state, const std::vector<std::uint8_t>& file,
            const std::string& name) {
    gsp::TMemoryStream stream(file);
    for (auto _ : state) {
        // Rewinds so that each decode starts at the first byte of the file.
        stream.Seek(0);
        gsp::TBitmap bitmap = gsp::DecodeImage(stream, name);
        benchmark::DoNotOptimize(bitmap.Pixels());
    }
    // Items are pixels, 2,073,600 per decode, so the report shows pixels per second.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

void BM_DecodeBmp24_1920x1080(benchmark::State& state) {
    // Encoded once, on first use, so the encoding stays out of the timed loop.
    static const std::vector<std::uint8_t> file = EncodeBmp24(Pixels());
    Decode(state, file, "bench1080.bmp");
}
BENCHMARK(BM_DecodeBmp24_1920x1080)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg_1920x1080(benchmark::State& state) {
    static const std::vector<std::uint8_t> file = EncodeJpeg(Pixels());
    Decode(state, file, "bench1080.jpg");
}
BENCHMARK(BM_DecodeJpeg_1920x1080)->Unit(benchmark::kMillisecond);

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--write-files") {
        const std::string dir = argv[2];
        if (!WriteFile(dir + "/bench1080.bmp", EncodeBmp24(Pixels())) ||
            !WriteFile(dir + "/bench1080.jpg", EncodeJpeg(Pixels()))) {
            std::cerr << "image_decode_bench: cannot write to " << dir << '\n';
            return 1;
        }
        return 0;
    }
    // Initialize removes the options it recognizes; anything left over is reported and ends the
    // run with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
