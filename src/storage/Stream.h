#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace gsp {

// A readable, seekable byte stream: a plain file, a block of memory, or a member
// of a compound file. Reads past the end return fewer bytes, never garbage.
class TStream {
public:
    virtual ~TStream() = default;
    // Reads up to Count bytes; returns how many were read.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::uint64_t Size() const = 0;
    virtual std::uint64_t Position() const = 0;
    // Positions beyond the end are clamped to the end.
    virtual void Seek(std::uint64_t position) = 0;

    std::uint64_t Remaining() const { return Size() - Position(); }
    // Reads exactly Count bytes or throws EFileError with Context in the message.
    void ReadExact(void* buffer, std::size_t count, const std::string& context);
};

class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::vector<std::uint8_t> data) : m_data(std::move(data)) {}
    explicit TMemoryStream(const std::string& data) : m_data(data.begin(), data.end()) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::uint64_t Size() const override { return m_data.size(); }
    std::uint64_t Position() const override { return m_position; }
    void Seek(std::uint64_t position) override;
    const std::vector<std::uint8_t>& Data() const { return m_data; }

private:
    std::vector<std::uint8_t> m_data;
    std::size_t m_position = 0;
};

// A host file opened for reading. Throws EFileError naming DisplayName when it
// cannot be opened.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& hostPath, const std::string& displayName);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::uint64_t Size() const override { return m_size; }
    std::uint64_t Position() const override { return m_position; }
    void Seek(std::uint64_t position) override;

private:
    std::ifstream m_file;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
};

} // namespace gsp
