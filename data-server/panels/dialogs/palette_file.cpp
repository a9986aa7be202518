// Palette files.
#include <data-server/panels/dialogs/palette_file.h>

#include <data-server/core/file_queries.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace ostra {

namespace {

namespace Err = DisplayDialogError;

constexpr std::size_t kNameLengthAt = kPaletteHeaderLength + 1;
constexpr std::size_t kNamedHead = kPaletteHeaderLength + 5;
constexpr std::uint16_t kMaxEntry = 4095;
// Read with the head, so that a usual file takes one read.
constexpr std::size_t kUsualNameLength = 80;

bool BeginsWithHeader(std::span<const std::uint8_t> head) {
    return head.size() >= kNamedHead &&
           std::memcmp(head.data(), kPaletteFileHeader, kPaletteHeaderLength) == 0;
}

std::uint32_t NameLength(std::span<const std::uint8_t> head) {
    const std::uint8_t* p = head.data() + kNameLengthAt;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Reads exactly `size` bytes of the open file from `from` on.
bool ReadExactly(int fd, std::uint8_t* to, std::size_t size, std::size_t from = 0) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, to + done, size - done, off_t(from + done));
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

class FileCloser {
public:
    explicit FileCloser(int fd) : m_fd(fd) {}
    ~FileCloser() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int m_fd;
};

std::string BaseNameOf(const std::string& path) {
    return std::filesystem::path(platform::storedFileNamePart(path)).stem().string();
}

} // namespace

std::optional<std::size_t> PaletteBytesNeeded(std::span<const std::uint8_t> head,
                                              std::uint64_t fileSize) {
    if (fileSize >= kNamedHead && BeginsWithHeader(head)) {
        const std::uint64_t needed =
            kPaletteHeaderLength + std::uint64_t(NameLength(head)) + kPaletteTablesBytes + 6;
        if (fileSize < needed)
            return std::nullopt;
        return std::size_t(needed);
    }
    if (fileSize < kBarePaletteBytes)
        return std::nullopt;
    return kBarePaletteBytes;
}

std::optional<PaletteContents> ParsePaletteFile(std::span<const std::uint8_t> bytes,
                                                bool withTables) {
    const std::optional<std::size_t> needed = PaletteBytesNeeded(bytes, bytes.size());
    if (!needed)
        return std::nullopt;
    PaletteContents contents;
    if (!BeginsWithHeader(bytes)) {
        contents.bare = true;
        for (std::size_t c = 0; c < 3; ++c)
            std::memcpy(contents.tables8[c].data(), bytes.data() + 256 * c, 256);
        return contents;
    }
    if (bytes[kPaletteHeaderLength] != 0)
        return std::nullopt;
    const std::size_t n = NameLength(bytes);
    contents.name.assign(reinterpret_cast<const char*>(bytes.data() + kNamedHead), n);
    // The zero byte after the name is not checked, as files written elsewhere may differ there.
    const std::uint8_t* p = bytes.data() + kNamedHead + n + 1;
    // Every entry is at most 4095: no high byte above 0x0F. The entries are read eight bytes at
    // a time; the mask holds the upper half of each odd byte (each entry's high byte) as the
    // machine orders the bytes of a word.
    static_assert(kPaletteTablesBytes % 8 == 0 && kMaxEntry == 0x0FFF);
    std::uint64_t any = 0;
    for (std::size_t i = 0; i < kPaletteTablesBytes; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    constexpr std::uint64_t kHighHalves =
        std::endian::native == std::endian::little ? 0xF000F000F000F000ull : 0x00F000F000F000F0ull;
    if ((any & kHighHalves) != 0)
        return std::nullopt;
    if (!withTables)
        return contents;
    for (std::size_t c = 0; c < 3; ++c) {
        contents.tables12[c].resize(kPaletteTableEntries);
        for (std::size_t i = 0; i < kPaletteTableEntries; ++i, p += 2)
            contents.tables12[c][i] = std::uint16_t(p[0] | p[1] << 8);
    }
    return contents;
}

std::vector<std::uint8_t> FormatPaletteFile(const std::string& name,
                                            const std::array<const std::uint16_t*, 3>& tables) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kPaletteHeaderLength + name.size() + kPaletteTablesBytes + 6);
    bytes.insert(bytes.end(), kPaletteFileHeader, kPaletteFileHeader + kPaletteHeaderLength);
    bytes.push_back(0);
    const auto n = std::uint32_t(name.size());
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(std::uint8_t(n >> shift));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    for (const std::uint16_t* table : tables) {
        for (std::size_t i = 0; i < kPaletteTableEntries; ++i) {
            const std::uint16_t entry = table[i] & 0x0FFF;
            bytes.push_back(std::uint8_t(entry));
            bytes.push_back(std::uint8_t(entry >> 8));
        }
    }
    return bytes;
}

bool CPaletteFile::Read(CChannelDisplayTable* table, bool quiet) {
    if (m_path.empty())
        return ReportDisplayDialogError(QuietIf(quiet, Err::kInvalidReadPalette));
    std::uint64_t fileSize = 0;
    const int fd = OpenRegularFileForReading(m_path.c_str(), &fileSize);
    if (fd < 0)
        return ReportDisplayDialogError(QuietIf(quiet, Err::kCannotOpenFile), m_path);
    const FileCloser closer(fd);
    // A usual palette in one read (head, a usual name and the tables), then whatever more the
    // layout names: never the whole of a large file. The listing too reads the tables: a
    // palette that would fail when chosen is not listed.
    const auto first = std::size_t(
        std::min<std::uint64_t>(fileSize, kNamedHead + kUsualNameLength + 1 + kPaletteTablesBytes));
    // Left uninitialised: every byte used is read.
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(first);
    if (!ReadExactly(fd, buffer.get(), first))
        return ReportDisplayDialogError(QuietIf(quiet, Err::kCannotReadPalette), m_path);
    const std::span<const std::uint8_t> head(buffer.get(), first);
    const std::optional<std::size_t> needed = PaletteBytesNeeded(head, fileSize);
    if (!needed || (BeginsWithHeader(head) && head[kPaletteHeaderLength] != 0))
        return ReportDisplayDialogError(QuietIf(quiet, Err::kNotAPaletteFile), m_path);
    if (*needed > first) {
        auto whole = std::make_unique_for_overwrite<std::uint8_t[]>(*needed);
        std::memcpy(whole.get(), buffer.get(), first);
        if (!ReadExactly(fd, whole.get() + first, *needed - first, first))
            return ReportDisplayDialogError(QuietIf(quiet, Err::kCannotReadPalette), m_path);
        buffer = std::move(whole);
    }
    std::optional<PaletteContents> contents =
        ParsePaletteFile(std::span<const std::uint8_t>(buffer.get(), *needed), table != nullptr);
    if (!contents)
        return ReportDisplayDialogError(QuietIf(quiet, Err::kNotAPaletteFile), m_path);
    if (table) {
        for (std::int32_t c = 0; c < 3; ++c) {
            if (contents->bare)
                (void)table->SetDirectTable8(c, contents->tables8[std::size_t(c)].data());
            else
                (void)table->SetDirectTable12(c, contents->tables12[std::size_t(c)].data());
        }
    }
    m_name = contents->bare ? BaseNameOf(m_path) : platform::cp1252ToUtf8(contents->name);
    return true;
}

bool CPaletteFile::Write(CChannelDisplayTable* table) {
    if (m_path.empty() || !table)
        return ReportDisplayDialogError(Err::kInvalidWritePalette);
    std::array<std::vector<std::uint16_t>, 3> tables;
    for (std::int32_t c = 0; c < 3; ++c) {
        tables[std::size_t(c)].resize(kPaletteTableEntries);
        if (!table->GetInputLut12(c, tables[std::size_t(c)].data()))
            return ReportDisplayDialogError(Err::kCannotWritePalette, m_path);
    }
    // The file stores 8-bit text: a name it cannot hold whole is refused, not changed.
    const std::string storedName = platform::utf8ToCp1252(m_name);
    if (platform::cp1252ToUtf8(storedName) != m_name)
        return ReportDisplayDialogError(Err::kNameNotStorable, m_name);
    const std::vector<std::uint8_t> bytes =
        FormatPaletteFile(storedName, {tables[0].data(), tables[1].data(), tables[2].data()});
    // A temporary file renamed over the target: the file holds exactly what was written.
    if (!platform::writeFileAtomically(
            m_path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return ReportDisplayDialogError(Err::kCannotWritePalette, m_path);
    return true;
}

bool CPaletteFile::SetPathAndRead(std::string path) {
    m_path = std::move(path);
    return Read(nullptr, true);
}

} // namespace ostra
