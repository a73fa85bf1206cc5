/*
 * Implements the two plain streams, a byte vector and a host file, each keeping its position
 * clamped to its size so that reads near the end return fewer bytes, plus ReadExact on the base
 * class.
 */
#include "storage/Stream.h"

#include "base/Exception.h"

#include <algorithm>
#include <cstring>

namespace gsp {

void TStream::ReadExact(void* buffer, std::size_t count, const std::string& context) {
    // A single Read call decides; any short count throws.
    if (Read(buffer, count) != count) {
        throw EFileError(context + ": unexpected end of data");
    }
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
    // Seek clamps and Read advances by at most the bytes left, so m_position never exceeds the
    // size and this subtraction cannot wrap.
    const std::size_t n = std::min(count, m_data.size() - m_position);
    if (n > 0) {
        std::memcpy(buffer, m_data.data() + m_position, n);
    }
    m_position += n;
    return n;
}

void TMemoryStream::Seek(std::uint64_t position) {
    m_position = static_cast<std::size_t>(std::min<std::uint64_t>(position, m_data.size()));
}

TFileStream::TFileStream(const std::string& hostPath, const std::string& displayName)
    : m_file(hostPath, std::ios::binary) {
    if (!m_file) {
        throw EFileError("Cannot open file \"" + displayName + "\"");
    }
    m_file.seekg(0, std::ios::end);
    const auto end = m_file.tellg();
    m_file.seekg(0, std::ios::beg);
    if (end < 0) {
        throw EFileError("Cannot read file \"" + displayName + "\"");
    }
    m_size = static_cast<std::uint64_t>(end);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - m_position));
    if (n == 0) {
        return 0;
    }
    m_file.read(static_cast<char*>(buffer), static_cast<std::streamsize>(n));
    const auto got = static_cast<std::size_t>(m_file.gcount());
    m_position += got;
    if (got < n) {
        // Clears eofbit and failbit after a short read so that later seeks and reads are not
        // ignored.
        m_file.clear();
    }
    return got;
}

void TFileStream::Seek(std::uint64_t position) {
    m_position = std::min(position, m_size);
    m_file.clear();
    m_file.seekg(static_cast<std::streamoff>(m_position), std::ios::beg);
}

} // namespace gsp
