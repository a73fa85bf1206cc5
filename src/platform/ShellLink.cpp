/*
 * Parses the bytes of a shell-link file into TShellLinkData. ParseShellLink checks the header,
 * then advances one offset through the sections in their fixed order: the item-identifier list,
 * the link information, the counted strings and the extra data blocks. Each section goes to a
 * helper through a TBytes view whose reads return nothing when out of range. 8-bit texts become
 * UTF-8 under the caller's code page, and UTF-16 texts through Utf16ToUtf8.
 */
#include "platform/ShellLink.h"

#include <array>
#include <cctype>
#include <cstring>

namespace gsp {

namespace {

// Bits of LinkFlags, read at header offset 20. A section or string is stepped over only when its
// bit is set, so each bit decides where everything after it is looked for.
constexpr std::uint32_t HasLinkTargetIdList = 0x1;
constexpr std::uint32_t HasLinkInfo = 0x2;
constexpr std::uint32_t HasName = 0x4;
constexpr std::uint32_t HasRelativePath = 0x8;
constexpr std::uint32_t HasWorkingDir = 0x10;
constexpr std::uint32_t HasArguments = 0x20;
constexpr std::uint32_t HasIconLocation = 0x40;
constexpr std::uint32_t IsUnicode = 0x80;
constexpr std::uint32_t ForceNoLinkInfo = 0x100;

// This is both the value the header's first 32-bit field must hold and the header's length;
// parsing continues right after it.
constexpr std::uint32_t HeaderSize = 0x4C;
constexpr std::array<unsigned char, 16> LinkClsid = {
    0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
// A block is read as the environment block only when it has this signature and reaches
// EnvironmentBlockSize, which covers both text regions read from it.
constexpr std::uint32_t EnvironmentBlockSignature = 0xA0000001;
constexpr std::uint32_t EnvironmentBlockSize = 0x314;
constexpr std::uint32_t ExtensionBeef0004 = 0xBEEF0004;

// A bounded view of the bytes: every read checks the range and reports failure.
class TBytes {
public:
    // Holds only a view, so the viewed bytes must outlive the TBytes and every view returned by
    // Sub.
    explicit TBytes(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Size() const { return m_bytes.size(); }
    // Compares Count with the bytes left after Offset instead of adding the two, so large values
    // from the file cannot wrap around.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    std::optional<std::uint32_t> U16(std::size_t offset) const {
        if (!Has(offset, 2)) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(Byte(offset) | (Byte(offset + 1) << 8));
    }
    std::optional<std::uint32_t> U32(std::size_t offset) const {
        if (!Has(offset, 4)) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(Byte(offset)) |
               (static_cast<std::uint32_t>(Byte(offset + 1)) << 8) |
               (static_cast<std::uint32_t>(Byte(offset + 2)) << 16) |
               (static_cast<std::uint32_t>(Byte(offset + 3)) << 24);
    }
    // Reads without a range check, so callers pass only offsets they have already bounded by
    // Size().
    unsigned Byte(std::size_t offset) const { return static_cast<unsigned char>(m_bytes[offset]); }
    std::string_view Sub(std::size_t offset, std::size_t count) const {
        return Has(offset, count) ? m_bytes.substr(offset, count) : std::string_view();
    }

private:
    std::string_view m_bytes;
};

// Encodes one code point in one to four bytes, chosen by its range; e.g. U+00E9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The upper halves of the two code pages (0x80 to 0xFF); 0 marks an unused byte.
constexpr std::array<std::uint16_t, 32> Cp1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// Covers bytes 0x80 to 0xBF of Windows-1251, indexed by the byte minus 0x80. Bytes from 0xC0 up
// are computed in AnsiCode instead.
constexpr std::array<std::uint16_t, 64> Cp1251Low = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// ASCII is unchanged. In Windows-1251, bytes from 0xC0 map in order from U+0410, so 0xC1 gives
// U+0411. In Windows-1252, bytes from 0xA0 keep their value, and 0x80 to 0x9F come from Cp1252,
// where an entry of 0 passes the byte through unchanged.
std::uint32_t AnsiCode(unsigned char c, TAnsiCodePage codePage) {
    if (c < 0x80) {
        return c;
    }
    if (codePage == TAnsiCodePage::Windows1251) {
        return c >= 0xC0 ? 0x0410u + (c - 0xC0u) : Cp1251Low[c - 0x80];
    }
    if (c >= 0xA0) {
        return c; // Latin-1 above 0xA0
    }
    const std::uint16_t code = Cp1252[c - 0x80];
    return code != 0 ? code : c;
}

// Code point 0 is not written, which drops NUL bytes and, in Windows-1251, the one byte whose
// table entry is 0.
std::string AnsiToUtf8(std::string_view text, TAnsiCodePage codePage) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const std::uint32_t code = AnsiCode(static_cast<unsigned char>(c), codePage);
        if (code != 0) {
            AppendUtf8(out, code);
        }
    }
    return out;
}

// UTF-16LE code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const TBytes data(bytes);
    // Steps over whole 16-bit units and ignores an odd last byte. A high surrogate followed by a
    // low one is combined: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, and the
    // low unit is skipped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t code = *data.U16(i);
        if (code >= 0xD800 && code < 0xDC00) {
            const auto low = data.U16(i + 2);
            if (low && *low >= 0xDC00 && *low < 0xE000) {
                code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                i += 2;
            } else {
                code = 0xFFFD;
            }
        } else if (code >= 0xDC00 && code < 0xE000) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

// The NUL-terminated 8-bit string at Offset, not reaching past Limit.
std::optional<std::string_view> AnsiZ(const TBytes& data, std::size_t offset, std::size_t limit) {
    // A NUL right at Offset gives an empty string, while no NUL before Limit gives nothing.
    if (limit > data.Size() || offset >= limit) {
        return std::nullopt;
    }
    const std::string_view region = data.Sub(offset, limit - offset);
    const std::size_t nul = region.find('\0');
    if (nul == std::string_view::npos) {
        return std::nullopt;
    }
    return region.substr(0, nul);
}

// The NUL-terminated UTF-16 string at Offset, not reaching past Limit, as raw bytes.
std::optional<std::string_view> UnicodeZ(const TBytes& data, std::size_t offset,
                                         std::size_t limit) {
    if (limit > data.Size()) {
        return std::nullopt;
    }
    // Only units aligned from Offset are checked, and the returned bytes exclude the terminator.
    // An Offset at or past Limit gives nothing.
    for (std::size_t i = offset; i + 1 < limit; i += 2) {
        if (data.Byte(i) == 0 && data.Byte(i + 1) == 0) {
            return data.Sub(offset, i - offset);
        }
    }
    return std::nullopt;
}

// E.g. "C:\" and "dir" give "C:\dir", then "C:\dir" and "f" give "C:\dir\f". An empty Suffix
// leaves Base without a trailing "\".
std::string JoinPath(const std::string& base, const std::string& suffix) {
    if (suffix.empty()) {
        return base;
    }
    if (base.empty() || base.back() == '\\') {
        return base + suffix;
    }
    return base + "\\" + suffix;
}

// The long name of a file-entry item, from its 0xBEEF0004 extension block.
std::optional<std::string> LongName(const TBytes& item, std::size_t from) {
    // Each block starts with its 16-bit total size, a 16-bit version and a 32-bit signature. A
    // size under 8, or one running past the item, ends the search, because the next block could
    // not be located.
    for (std::size_t pos = from; item.Has(pos, 8);) {
        const std::uint32_t size = *item.U16(pos);
        const std::uint32_t version = *item.U16(pos + 2);
        if (size < 8 || !item.Has(pos, size)) {
            return std::nullopt;
        }
        if (*item.U32(pos + 4) == ExtensionBeef0004) {
            std::size_t nameOffset = 0;
            // The name's offset inside the block depends on the version; below version 3 no name
            // is read.
            if (version >= 9) {
                nameOffset = 0x2E;
            } else if (version == 8) {
                nameOffset = 0x2A;
            } else if (version == 7) {
                nameOffset = 0x26;
            } else if (version >= 3) {
                nameOffset = 0x14;
            } else {
                return std::nullopt;
            }
            const auto name = UnicodeZ(item, pos + nameOffset, pos + size);
            if (!name || name->empty()) {
                return std::nullopt;
            }
            return Utf16ToUtf8(*name);
        }
        pos += size;
    }
    return std::nullopt;
}

// The drive path an item-identifier list names ("C:\dir\file"), or empty when it
// does not start from a drive (a volume, a network place, a special folder).
std::string IdListPath(std::string_view list, TAnsiCodePage codePage) {
    std::string path;
    bool haveDrive = false;
    const TBytes data(list);
    // Each item starts with a 16-bit size that counts those two bytes, and a size of 0 ends the
    // list. A size under 3 leaves no type byte, so it, like an overrunning item, makes the whole
    // path unknown.
    for (std::size_t pos = 0; data.Has(pos, 2);) {
        const std::uint32_t size = *data.U16(pos);
        if (size == 0) {
            break;
        }
        if (size < 3 || !data.Has(pos, size)) {
            return {};
        }
        const TBytes item(data.Sub(pos, size));
        pos += size;
        // The type byte decides how the item is used. 0x1F is skipped, the 0x20 class sets the
        // drive, and the 0x30 class adds one component once a drive is known. Any other item,
        // including a file entry before a drive, gives empty.
        const unsigned type = item.Byte(2);
        if (type == 0x1F) {
            continue; // a root folder such as My Computer
        }
        if ((type & 0x70) == 0x20) {
            const auto drive = AnsiZ(item, 3, item.Size());
            // A volume item of this class holds a GUID instead of a drive letter.
            if (!drive || drive->size() < 2 || (*drive)[1] != ':' ||
                !std::isalpha(static_cast<unsigned char>((*drive)[0]))) {
                return {};
            }
            // A later drive item replaces everything built so far; e.g. "C:" gives "C:\".
            path = std::string(drive->substr(0, 2)) + "\\";
            haveDrive = true;
            continue;
        }
        if ((type & 0x70) == 0x30 && haveDrive) {
            constexpr std::size_t NameOffset = 14;
            std::string name;
            std::size_t after = 0;
            // Bit 0x04 of the type marks a UTF-16 name. The extension blocks follow the name: an
            // 8-bit "ABCD" ends at 14 + 4 + 1 = 19, which is rounded up to 20, and a 3-unit UTF-16
            // name ends at 14 + 6 + 2 = 22.
            if ((type & 0x04) != 0) {
                const auto wide = UnicodeZ(item, NameOffset, item.Size());
                if (!wide) {
                    return {};
                }
                name = Utf16ToUtf8(*wide);
                after = NameOffset + wide->size() + 2;
            } else {
                const auto ansi = AnsiZ(item, NameOffset, item.Size());
                if (!ansi) {
                    return {};
                }
                name = AnsiToUtf8(*ansi, codePage);
                after = NameOffset + ansi->size() + 1;
                after += after % 2; // extension blocks start on an even offset
            }
            // A non-empty long name replaces the name stored at offset 14.
            if (const auto longName = LongName(item, after)) {
                name = *longName;
            }
            path = JoinPath(path, name);
            continue;
        }
        return {}; // an item this reader does not know: the path is unknown
    }
    return haveDrive ? path : std::string();
}

struct TLinkInfoPaths {
    std::string Local;
    std::string Network;
};

TLinkInfoPaths ReadLinkInfo(std::string_view info, TAnsiCodePage codePage) {
    TLinkInfoPaths paths;
    const TBytes data(info);
    // Header size, flags, and the offsets of the local base path, the network part and the common
    // suffix. All offsets count from the block's start; if any field cannot be read, both paths
    // stay empty.
    const auto headerSize = data.U32(4);
    const auto flags = data.U32(8);
    const auto localOffset = data.U32(16);
    const auto networkOffset = data.U32(20);
    const auto suffixOffset = data.U32(24);
    if (!headerSize || !flags || !localOffset || !networkOffset || !suffixOffset) {
        return paths;
    }
    // A header of at least 0x24 bytes also gives UTF-16 offsets at 28 and 32, which the text
    // lambda prefers. An offset of 0 counts as absent, and the 8-bit text is used instead.
    const bool unicode = *headerSize >= 0x24;
    const std::size_t end = data.Size();
    auto text = [&](std::optional<std::uint32_t> ansiOffset,
                    std::optional<std::uint32_t> wideOffset) -> std::optional<std::string> {
        if (unicode && wideOffset && *wideOffset != 0) {
            if (const auto wide = UnicodeZ(data, *wideOffset, end)) {
                return Utf16ToUtf8(*wide);
            }
        }
        if (ansiOffset && *ansiOffset != 0) {
            if (const auto ansi = AnsiZ(data, *ansiOffset, end)) {
                return AnsiToUtf8(*ansi, codePage);
            }
        }
        return std::nullopt;
    };
    const std::optional<std::string> suffix =
        text(suffixOffset, unicode ? data.U32(32) : std::nullopt);
    if ((*flags & 0x1) != 0) {
        if (const auto base = text(localOffset, unicode ? data.U32(28) : std::nullopt)) {
            // Joined without a separator, unlike the network path: base "C:\dir\" and suffix
            // "f.txt" give "C:\dir\f.txt".
            paths.Local = *base + suffix.value_or("");
        }
    }
    // The network part has its own size at 0 and a name offset at 8, and is read only within that
    // size. When that offset is above 0x14, a UTF-16 name whose offset sits at 20 is tried first.
    // E.g. "\\host\docs" and "f.txt" give "\\host\docs\f.txt".
    if ((*flags & 0x2) != 0 && *networkOffset < end) {
        const TBytes link(data.Sub(*networkOffset, end - *networkOffset));
        const auto linkSize = link.U32(0);
        const auto netNameOffset = link.U32(8);
        if (linkSize && netNameOffset && *linkSize <= link.Size()) {
            const TBytes bounded(link.Sub(0, *linkSize));
            std::optional<std::string> netName;
            if (*netNameOffset > 0x14) {
                if (const auto wideOffset = bounded.U32(20)) {
                    if (const auto wide = UnicodeZ(bounded, *wideOffset, bounded.Size())) {
                        netName = Utf16ToUtf8(*wide);
                    }
                }
            }
            if (!netName) {
                if (const auto ansi = AnsiZ(bounded, *netNameOffset, bounded.Size())) {
                    netName = AnsiToUtf8(*ansi, codePage);
                }
            }
            if (netName) {
                paths.Network = JoinPath(*netName, suffix.value_or(""));
            }
        }
    }
    return paths;
}

} // namespace

// Returns the first non-empty candidate, so a readable local path wins over the item list even
// when both exist. When all are empty the result is empty.
std::string TShellLinkData::Target() const {
    if (!LinkInfoLocalPath.empty()) {
        return LinkInfoLocalPath;
    }
    if (!IdListPath.empty()) {
        return IdListPath;
    }
    if (!LinkInfoNetworkPath.empty()) {
        return LinkInfoNetworkPath;
    }
    return EnvironmentTarget;
}

std::optional<TShellLinkData> ParseShellLink(std::string_view bytes, TAnsiCodePage codePage) {
    const TBytes data(bytes);
    // Has runs before memcmp, so the 16-byte comparison at offset 4 stays within the bytes.
    if (data.U32(0) != HeaderSize || !data.Has(0, HeaderSize) ||
        std::memcmp(bytes.data() + 4, LinkClsid.data(), LinkClsid.size()) != 0) {
        return std::nullopt;
    }
    TShellLinkData link;
    link.LinkFlags = *data.U32(20);
    std::size_t pos = HeaderSize;

    if ((link.LinkFlags & HasLinkTargetIdList) != 0) {
        // This 16-bit count excludes itself, hence the extra 2 when Pos advances.
        const auto listSize = data.U16(pos);
        if (!listSize || !data.Has(pos + 2, *listSize)) {
            return std::nullopt;
        }
        link.IdListPath = IdListPath(data.Sub(pos + 2, *listSize), codePage);
        pos += 2 + *listSize;
    }
    if ((link.LinkFlags & HasLinkInfo) != 0) {
        const auto infoSize = data.U32(pos);
        // The link information's 32-bit size counts itself. A size under 4, or one past the data,
        // rejects the whole file.
        if (!infoSize || *infoSize < 4 || !data.Has(pos, *infoSize)) {
            return std::nullopt;
        }
        // With ForceNoLinkInfo the block is still stepped over, but its paths are not used.
        if ((link.LinkFlags & ForceNoLinkInfo) == 0) {
            const TLinkInfoPaths paths = ReadLinkInfo(data.Sub(pos, *infoSize), codePage);
            link.LinkInfoLocalPath = paths.Local;
            link.LinkInfoNetworkPath = paths.Network;
        }
        pos += *infoSize;
    }

    const bool unicode = (link.LinkFlags & IsUnicode) != 0;
    // The strings follow in this fixed order. Each is a 16-bit character count, then the text at
    // two bytes per character under IsUnicode. E.g. count 5 in Unicode is 10 bytes and moves Pos
    // by 12, while count 0 gives an empty text and moves Pos by 2.
    const std::pair<std::uint32_t, std::string*> strings[] = {
        {HasName, &link.Description},
        {HasRelativePath, &link.RelativePath},
        {HasWorkingDir, &link.WorkingDirectory},
        {HasArguments, &link.Arguments},
        {HasIconLocation, &link.IconLocation},
    };
    for (const auto& [flag, field] : strings) {
        if ((link.LinkFlags & flag) == 0) {
            continue;
        }
        const auto count = data.U16(pos);
        const std::size_t length = count ? *count * (unicode ? 2u : 1u) : 0;
        if (!count || !data.Has(pos + 2, length)) {
            return std::nullopt;
        }
        const std::string_view raw = data.Sub(pos + 2, length);
        *field = unicode ? Utf16ToUtf8(raw) : AnsiToUtf8(raw, codePage);
        pos += 2 + length;
    }

    // Extra data blocks: only the environment-variable block is read; a damaged
    // block ends the list.
    while (true) {
        // Each block's 32-bit size counts itself. The 0 terminator, a size under 8 or one running
        // past the data ends the loop, and what was parsed so far is still returned.
        const auto blockSize = data.U32(pos);
        if (!blockSize || *blockSize < 8 || !data.Has(pos, *blockSize)) {
            break;
        }
        if (*data.U32(pos + 4) == EnvironmentBlockSignature && *blockSize >= EnvironmentBlockSize) {
            const TBytes block(data.Sub(pos, *blockSize));
            // The 520-byte UTF-16 target follows the 260-byte 8-bit one at offset 8. It is used
            // when present and not empty; otherwise the 8-bit one is used. A later environment
            // block overwrites an earlier one.
            if (const auto wide = UnicodeZ(block, 8 + 260, 8 + 260 + 520); wide && !wide->empty()) {
                link.EnvironmentTarget = Utf16ToUtf8(*wide);
            } else if (const auto ansi = AnsiZ(block, 8, 8 + 260)) {
                link.EnvironmentTarget = AnsiToUtf8(*ansi, codePage);
            }
        }
        pos += *blockSize;
    }
    return link;
}

} // namespace gsp
