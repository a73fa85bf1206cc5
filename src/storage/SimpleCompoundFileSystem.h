#pragma once

#include "base/Exception.h"
#include "storage/Stream.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace gsp {

// The member asked for is not in the compound file (or the file ends before the
// entry that would hold it is complete).
class EFileInCompoundFileNotFound : public Exception {
public:
    using Exception::Exception;
};

// A compound-file reader was asked to write.
class ECompoundFileWriteNotSupported : public Exception {
public:
    ECompoundFileWriteNotSupported()
        : Exception("TCompoundReaderStream does not supporting writing") {}
};

// The compound file is malformed in a way that would make the member search run
// backwards or revisit an entry (a negative data size). The message names the file.
class EInvalidCompoundFile : public EFileError {
public:
    using EFileError::EFileError;
};

enum class TSeekOrigin { Beginning = 0, Current = 1, End = 2 };

// Read-only stream over one member of a compound file: a plain archive of entries
// (32-bit little-endian name length, name bytes, 32-bit little-endian data size,
// data) stored one after another from offset 0 to the end of the file, with no
// index. Each reader owns its own handle on the file and walks the entries from
// the start when it is made; no index is cached.
class TCompoundReaderStream : public TStream {
public:
    // Opens HostPath (the file on this machine), finds the first entry whose name
    // equals MemberName without regard to the case of a to z, and leaves the reader
    // at the member's position 0. FileName is the file's name as the script's
    // resolution produced it; messages use it. Throws EFileError when the file
    // cannot be opened, EFileInCompoundFileNotFound when the member is not there,
    // EInvalidCompoundFile for a negative data size met before the member.
    TCompoundReaderStream(const std::string& hostPath, const std::string& fileName,
                          const std::string& memberName);
    ~TCompoundReaderStream() override;
    TCompoundReaderStream(const TCompoundReaderStream&) = delete;
    TCompoundReaderStream& operator=(const TCompoundReaderStream&) = delete;

    // Never returns bytes of the following entry; 0 at the member's end.
    std::size_t Read(void* buffer, std::size_t count) override;
    // The member's size. A member whose stored size runs past the end of the file
    // is cut to the bytes the file holds, so that no caller allocates for bytes
    // that are not there.
    std::uint64_t Size() const override;
    std::uint64_t Position() const override;
    // Positions beyond the end are clamped to the end.
    void Seek(std::uint64_t position) override;
    // Moves to Offset from Origin; returns the new position within the member, or
    // -1 (position unchanged) when the target lies outside 0 to Size().
    std::int32_t Seek(std::int32_t offset, TSeekOrigin origin);
    // Always throws ECompoundFileWriteNotSupported.
    std::int32_t Write(const void* buffer, std::int32_t count);

    // Absolute offsets of the member's first byte and of its last byte (Start - 1
    // for an empty member) within the compound file.
    std::int64_t Start() const { return m_start; }
    std::int64_t Stop() const { return m_stop; }

private:
    void FindMember(const std::string& fileName, const std::string& memberName);
    bool MoveTo(std::int64_t absolute);

    std::FILE* m_file = nullptr;
    std::int64_t m_fileSize = 0;
    std::int64_t m_start = 0;
    std::int64_t m_stop = -1;
    std::int64_t m_position = 0; // absolute position of the underlying file
};

} // namespace gsp
