/*
 * Finds one member of a compound file by walking its entries from offset 0, then serves reads and
 * seeks confined to that member's bytes. The constructor must measure the file before FindMember,
 * whose header reads are bounded by m_fileSize, and may seek to m_start only after FindMember has
 * set it. THeaderReader supplies the length fields and names; member data is stepped over by
 * offset alone, never read during the search.
 */
#include "storage/SimpleCompoundFileSystem.h"

#include "base/Text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

namespace gsp {

namespace {

// Assembles four bytes least significant first: bytes 5, 0, 0, 0 give 5, and a last byte of 0x80
// or more gives a negative result.
std::int32_t Le32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

bool SeekFile(std::FILE* file, std::int64_t offset) {
    // Offsets that do not fit in long, the type fseek takes, fail here rather than being
    // truncated.
    if (offset < 0 || offset > std::numeric_limits<long>::max()) {
        return false;
    }
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

// Reads the small pieces of the entry headers through a window of the file, so
// that the data of members is skipped without being read where that is cheaper.
// While headers keep falling just past the window (runs of small members) the
// window grows and the walk reads the file sequentially in large blocks; after a
// long jump over a big member it shrinks back to one page.
class THeaderReader {
public:
    explicit THeaderReader(std::FILE* file) : m_file(file) {}

    // Copies Count bytes at Offset into Out; false when the file ends first.
    bool ReadAt(std::int64_t offset, std::size_t count, std::uint8_t* out) {
        const std::int64_t windowEnd = m_windowStart + static_cast<std::int64_t>(m_window.size());
        if (offset >= m_windowStart && offset + static_cast<std::int64_t>(count) <= windowEnd) {
            std::memcpy(out, m_window.data() + (offset - m_windowStart), count);
            return true;
        }
        // A miss counts as nearby when it falls at or past the window start and less than the
        // current size beyond its end. A first read at 0, with size 2048 and no window yet, is
        // nearby and takes 4096 bytes; a next miss at 5000 lies 904 past that window, so the size
        // doubles to 8192.
        const bool nearby =
            offset >= m_windowStart && offset - windowEnd < static_cast<std::int64_t>(m_size);
        m_size = nearby ? std::min(m_size * 2, kLargest) : kSmallest;
        if (!SeekFile(m_file, offset)) {
            return false;
        }
        m_windowStart = offset;
        m_window.resize(std::max(m_size, count));
        m_window.resize(std::fread(m_window.data(), 1, m_window.size(), m_file));
        if (m_window.size() < count) {
            std::clearerr(m_file);
            return false;
        }
        std::memcpy(out, m_window.data(), count);
        return true;
    }

private:
    static constexpr std::size_t kSmallest = 4096;
    static constexpr std::size_t kLargest = 64 * 1024;
    std::FILE* m_file;
    std::vector<std::uint8_t> m_window;
    std::int64_t m_windowStart = 0;
    // Half a page, so that FindMember's first read at offset 0, which counts as nearby, doubles it
    // to exactly kSmallest.
    std::size_t m_size = kSmallest / 2;
};

} // namespace

TCompoundReaderStream::TCompoundReaderStream(const std::string& hostPath,
                                             const std::string& fileName,
                                             const std::string& memberName) {
    std::error_code ec;
    // With the error_code overload, a missing path, a directory or a failed query all land here
    // rather than throwing from the filesystem library.
    if (hostPath.empty() || !std::filesystem::is_regular_file(hostPath, ec)) {
        throw EFileError("Cannot open file \"" + fileName +
                         "\". The system cannot find the file specified");
    }
    m_file = std::fopen(hostPath.c_str(), "rb");
    if (m_file == nullptr) {
        throw EFileError("Cannot open file \"" + fileName + "\". Access is denied");
    }
    // The destructor does not run when a constructor throws, so the handle is closed here before
    // rethrowing.
    try {
        long end = -1;
        if (std::fseek(m_file, 0, SEEK_END) == 0) {
            end = std::ftell(m_file);
        }
        if (end < 0) {
            throw EFileError("Cannot read file \"" + fileName + "\"");
        }
        // Needed before FindMember, which bounds its whole walk by this size.
        m_fileSize = end;
        FindMember(fileName, memberName);
        if (!MoveTo(m_start)) {
            throw EFileError("Cannot read file \"" + fileName + "\"");
        }
    } catch (...) {
        std::fclose(m_file);
        m_file = nullptr;
        throw;
    }
}

TCompoundReaderStream::~TCompoundReaderStream() {
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

void TCompoundReaderStream::FindMember(const std::string& fileName, const std::string& memberName) {
    THeaderReader reader(m_file);
    std::vector<std::uint8_t> name(memberName.size());
    std::uint8_t field[4];
    std::int64_t entry = 0;
    // Every entry takes at least its two 8-byte size fields and the walk never moves
    // backwards, so it ends after at most FileSize / 8 entries.
    while (entry + 4 <= m_fileSize && reader.ReadAt(entry, 4, field)) {
        const std::int64_t nameLength = std::max<std::int32_t>(Le32(field), 0);
        // Example: an entry at 0 with a 3-byte name has its size field at 7 and its data at 11;
        // with a data size of 10 the next entry starts at 21.
        const std::int64_t sizeField = entry + 4 + nameLength;
        // An entry cut off before its size field ends the walk, which then reports the member as
        // not found.
        if (sizeField + 4 > m_fileSize || !reader.ReadAt(sizeField, 4, field)) {
            break;
        }
        const std::int64_t dataSize = Le32(field);
        if (dataSize < 0) {
            throw EInvalidCompoundFile("Compound file \"" + fileName +
                                       "\" is corrupt: the entry at offset " +
                                       std::to_string(entry) + " has a negative size");
        }
        const std::int64_t data = sizeField + 4;
        if (nameLength == static_cast<std::int64_t>(memberName.size())) {
            if (nameLength > 0 &&
                !reader.ReadAt(entry + 4, static_cast<std::size_t>(nameLength), name.data())) {
                break;
            }
            if (SameTextAscii(std::string(name.begin(), name.end()), memberName)) {
                m_start = data;
                // The size-field check keeps data at most m_fileSize, so m_stop is at least data -
                // 1: data at 11 of size 10 in a 15-byte file gives m_stop 14, a 4-byte member.
                m_stop = std::min(data + dataSize, m_fileSize) - 1;
                return;
            }
        }
        entry = data + dataSize;
    }
    throw EFileInCompoundFileNotFound("File \"" + memberName + "\" could not be found in \"" +
                                      fileName + "\"");
}

bool TCompoundReaderStream::MoveTo(std::int64_t absolute) {
    if (!SeekFile(m_file, absolute)) {
        return false;
    }
    m_position = absolute;
    return true;
}

std::size_t TCompoundReaderStream::Read(void* buffer, std::size_t count) {
    const std::int64_t left = m_stop + 1 - m_position;
    if (left <= 0 || count == 0) {
        return 0;
    }
    const auto n =
        static_cast<std::size_t>(std::min<std::uint64_t>(count, static_cast<std::uint64_t>(left)));
    const std::size_t got = std::fread(buffer, 1, n, m_file);
    if (got < n) {
        // Clears the end-of-file flag after a short read; the position advances only by the bytes
        // actually delivered.
        std::clearerr(m_file);
    }
    m_position += static_cast<std::int64_t>(got);
    return got;
}

std::uint64_t TCompoundReaderStream::Size() const {
    return static_cast<std::uint64_t>(m_stop + 1 - m_start);
}

std::uint64_t TCompoundReaderStream::Position() const {
    return static_cast<std::uint64_t>(m_position - m_start);
}

void TCompoundReaderStream::Seek(std::uint64_t position) {
    MoveTo(m_start + static_cast<std::int64_t>(std::min(position, Size())));
}

std::int32_t TCompoundReaderStream::Seek(std::int32_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == TSeekOrigin::Current) {
        base = m_position - m_start;
    } else if (origin == TSeekOrigin::End) {
        base = m_stop - m_start + 1;
    }
    // Example: with Size 10 and position 4, Current with offset 6 reaches 10, the end, and is
    // accepted; offset -6 falls before the start and returns -1 with the position unchanged.
    const std::int64_t target = m_start + base + offset;
    if (target < m_start || target > m_stop + 1 || !MoveTo(target)) {
        return -1;
    }
    return static_cast<std::int32_t>(target - m_start);
}

std::int32_t TCompoundReaderStream::Write(const void* /*buffer*/, std::int32_t /*count*/) {
    throw ECompoundFileWriteNotSupported();
}

} // namespace gsp
