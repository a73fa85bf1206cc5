#include "presentation/JpegDecoder.h"

#include "base/Exception.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace gsp {

namespace {

constexpr std::size_t kReadBlock = 64 * 1024;

// Bytes B, G, R, X in memory make the pixel 0x??RRGGBB on a little-endian machine.
constexpr J_COLOR_SPACE kPixelColorSpace =
    std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Everything libjpeg's callbacks reach, in one block whose members all have trivial
// destructors: libjpeg reports errors by calling back, and the callbacks leave with
// longjmp to the setjmp in ReadHeader, StartDecompress or ReadPixels, which must not
// skip a destructor.
struct TJpegSession {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_source_mgr source;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX + 64];
    TStream* stream;
    std::uint64_t remaining; // bytes of the stream not yet handed to libjpeg
    std::uint8_t* buffer;    // kReadBlock bytes, owned by DecodeJpeg
    bool cmyk;               // decoding to CMYK, converted row by row
};

TJpegSession& SessionOf(j_common_ptr info) {
    return *static_cast<TJpegSession*>(info->client_data);
}

[[noreturn]] void Leave(TJpegSession& session, const char* reason) {
    std::snprintf(session.message, sizeof session.message, "%s", reason);
    std::longjmp(session.jump, 1);
}

[[noreturn]] void ErrorExit(j_common_ptr info) {
    TJpegSession& session = SessionOf(info);
    if (info->err->msg_code == JERR_NO_BACKING_STORE) {
        // libjpeg wants to spill to disk because the working memory cap is reached.
        Leave(session, "decoding needs more working memory than allowed");
    }
    (*info->err->format_message)(info, session.message);
    std::longjmp(session.jump, 1);
}

void EmitMessage(j_common_ptr info, int level) {
    if (level >= 0) {
        return; // trace output
    }
    // A warning means damaged data, and the picture would come out damaged; only
    // those that leave the pixels intact are let through.
    switch (info->err->msg_code) {
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_JFIF_MAJOR:
    case JWRN_ADOBE_XFORM:
    case JWRN_BOGUS_ICC:
    case JWRN_BOGUS_PROGRESSION:
        ++info->err->num_warnings;
        return;
    default:
        ErrorExit(info);
    }
}

void OutputMessage(j_common_ptr) {}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
    TJpegSession& session = SessionOf(reinterpret_cast<j_common_ptr>(info));
    std::size_t got = 0;
    bool readFailed = false;
    if (session.remaining > 0) {
        // An exception must not unwind through libjpeg; it becomes an error report.
        try {
            got = session.stream->Read(
                session.buffer,
                static_cast<std::size_t>(std::min<std::uint64_t>(kReadBlock, session.remaining)));
        } catch (const std::exception& e) {
            std::snprintf(session.message, sizeof session.message, "%s", e.what());
            readFailed = true;
        } catch (...) {
            std::snprintf(session.message, sizeof session.message, "reading the file failed");
            readFailed = true;
        }
    }
    if (readFailed) {
        std::longjmp(session.jump, 1);
    }
    if (got == 0) {
        Leave(session, "the file ends before the end of the image");
    }
    session.remaining -= got;
    info->src->next_input_byte = session.buffer;
    info->src->bytes_in_buffer = got;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) {
        return;
    }
    auto left = static_cast<std::size_t>(count);
    while (left > info->src->bytes_in_buffer) {
        left -= info->src->bytes_in_buffer;
        FillInputBuffer(info);
    }
    info->src->next_input_byte += left;
    info->src->bytes_in_buffer -= left;
}

void Progress(j_common_ptr info) {
    TJpegSession& session = SessionOf(info);
    if (session.info.progressive_mode && session.info.input_scan_number > kMaxJpegScans) {
        Leave(session, "the image has more progressive scans than allowed");
    }
}

// Reads the header and sets up the output. False when libjpeg gave up or the colour
// space is not one we convert; the reason is in Session.message.
bool ReadHeader(TJpegSession& session) {
    if (setjmp(session.jump) != 0) {
        return false;
    }
    jpeg_decompress_struct& info = session.info;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxJpegWorkingMemory;
    info.src = &session.source;
    info.progress = &session.progress;
    jpeg_read_header(&info, TRUE);

    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        info.out_color_space = kPixelColorSpace;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        session.cmyk = true;
        break;
    default:
        std::snprintf(session.message, sizeof session.message,
                      "unsupported colour space with %d components", info.num_components);
        return false;
    }
    jpeg_calc_output_dimensions(&info);
    return true;
}

// Adobe's CMYK JPEGs store inverted ink values, so each channel is C x K / 255, rounded.
void CmykToPixels(const std::uint8_t* in, std::uint32_t* out, JDIMENSION width) {
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        const std::uint32_t k = in[3];
        const auto scale = [k](std::uint32_t c) { return (2 * c * k + 255) / 510; };
        out[x] = (scale(in[0]) << 16) | (scale(in[1]) << 8) | scale(in[2]);
    }
}

// Starts decompression: allocates libjpeg's buffers and, for a progressive image, reads
// every scan. False when libjpeg gave up; the reason is in Session.message.
bool StartDecompress(TJpegSession& session) {
    if (setjmp(session.jump) != 0) {
        return false;
    }
    jpeg_start_decompress(&session.info);
    return true;
}

// Decodes every row into Bitmap (already of the output size). False when libjpeg gave
// up; the reason is in Session.message. CmykRow holds one row of 4-byte samples when
// Session.cmyk.
bool ReadPixels(TJpegSession& session, TBitmap& bitmap, std::uint8_t* cmykRow) {
    if (setjmp(session.jump) != 0) {
        return false;
    }
    jpeg_decompress_struct& info = session.info;
    while (info.output_scanline < info.output_height) {
        std::uint32_t* pixels = bitmap.Row(static_cast<int>(info.output_scanline));
        JSAMPROW row = session.cmyk ? cmykRow : reinterpret_cast<JSAMPROW>(pixels);
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            Leave(session, "the decoder returned no data");
        }
        if (session.cmyk) {
            CmykToPixels(cmykRow, pixels, info.output_width);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Frees libjpeg's memory on every way out of DecodeJpeg.
class TSessionGuard {
public:
    explicit TSessionGuard(TJpegSession& session) : m_session(session) {}
    ~TSessionGuard() { jpeg_destroy_decompress(&m_session.info); }
    TSessionGuard(const TSessionGuard&) = delete;
    TSessionGuard& operator=(const TSessionGuard&) = delete;

private:
    TJpegSession& m_session;
};

[[noreturn]] void Fail(const std::string& fileName, const std::string& reason) {
    throw EFileError("Cannot load JPEG image \"" + fileName + "\": " + reason);
}

} // namespace

TBitmap DecodeJpeg(TStream& stream, const std::string& fileName) {
    const std::uint64_t size = stream.Remaining();
    if (size == 0) {
        Fail(fileName, "the file is empty");
    }
    if (size > kMaxJpegFileBytes) {
        Fail(fileName,
             "the file is larger than " + std::to_string(kMaxJpegFileBytes >> 20) + " MiB");
    }
    std::vector<std::uint8_t> buffer(kReadBlock);

    // Zero-filled, so that destroying it is safe even if creation itself failed.
    TJpegSession session{};
    session.stream = &stream;
    session.remaining = size;
    session.buffer = buffer.data();

    jpeg_decompress_struct& info = session.info;
    info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = ErrorExit;
    session.errors.emit_message = EmitMessage;
    session.errors.output_message = OutputMessage;
    info.client_data = &session;
    session.source.init_source = InitSource;
    session.source.fill_input_buffer = FillInputBuffer;
    session.source.skip_input_data = SkipInputData;
    session.source.resync_to_restart = jpeg_resync_to_restart;
    session.source.term_source = TermSource;
    session.progress.progress_monitor = Progress;
    const TSessionGuard guard(session);

    if (!ReadHeader(session)) {
        Fail(fileName, session.message);
    }
    const JDIMENSION width = info.output_width;
    const JDIMENSION height = info.output_height;
    if (!TBitmap::SizeAllowed(width, height)) {
        Fail(fileName, "the size " + std::to_string(width) + " x " + std::to_string(height) +
                           " exceeds the largest bitmap (" + std::to_string(kMaxBitmapSide) +
                           " pixels a side, " + std::to_string(kMaxBitmapPixels) +
                           " pixels in all)");
    }
    // Started before the bitmap is allocated, so that a file refused for its working
    // memory, or a progressive file with bad scans, costs no bitmap.
    if (!StartDecompress(session)) {
        Fail(fileName, session.message);
    }
    TBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
    std::vector<std::uint8_t> cmykRow(session.cmyk ? std::size_t{width} * 4 : 0);
    if (!ReadPixels(session, bitmap, cmykRow.data())) {
        Fail(fileName, session.message);
    }
    if (!session.cmyk) {
        // libjpeg fills the unused byte with 0xFF; pixels keep it 0.
        std::uint32_t* pixels = bitmap.Pixels();
        const std::size_t count = std::size_t{width} * height;
        for (std::size_t i = 0; i < count; ++i) {
            pixels[i] &= 0x00FFFFFFu;
        }
    }
    return bitmap;
}

} // namespace gsp
