// Reading the version stamp from an ELF file's section table, and the file's date.
#include <tools/common/file_version.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <ctime>
#include <vector>

namespace tools_common {

namespace {

// ELF header fields used here, by class (32- or 64-bit):
//   offset  size     field
//   0       4        magic 7F 'E' 'L' 'F'
//   4       1        class: 1 32-bit, 2 64-bit
//   5       1        byte order: 1 little-endian, 2 big-endian
//   0x20/28 4/8      e_shoff, the section table's offset
//   0x2E/3A 2        e_shentsize, the size of one section header
//   0x30/3C 2        e_shnum, the number of sections (0: held in section 0's sh_size)
//   0x32/3E 2        e_shstrndx, the section of the section names (0xFFFF: in section 0's sh_link)
// Section header fields (32-bit / 64-bit offsets):
//   0/0 sh_name (4), 4/4 sh_type (4), 0x10/0x18 sh_offset (4/8), 0x14/0x20 sh_size (4/8),
//   0x18/0x28 sh_link (4)
struct Layout {
    // Set for 64-bit files, whose offsets and sizes are read 8 bytes wide instead of 4.
    bool wide;
    // The least number of bytes a file of this class needs to hold its header.
    std::size_t headerSize;
    std::size_t shoff, shentsize, shnum, shstrndx;
    // The smallest entry size accepted. Entries may be larger, so the step from one to the next is
    // the size the file states, not this one.
    std::size_t sectionSize;
    std::size_t nameAt, typeAt, offsetAt, sizeAt, linkAt;
};
// The values are matched to the fields by position, so a change in the order of Layout has to be
// made in both tables as well.
constexpr Layout kElf32{false, 0x34, 0x20, 0x2E, 0x30, 0x32, 40, 0, 4, 0x10, 0x14, 0x18};
constexpr Layout kElf64{true, 0x40, 0x28, 0x3A, 0x3C, 0x3E, 64, 0, 4, 0x18, 0x20, 0x28};

constexpr std::uint32_t kNoBits = 8; // a section that takes no room in the file
constexpr std::uint16_t kExtendedIndex = 0xFFFF;
// Bounds that no file of ours comes near: a larger table or name section is no stamp's.
constexpr std::uint64_t kMostSections = 1 << 16;
// An entry size can be up to 65535, so the limit on the count alone would still allow a table of
// about 4 GiB. 65536 entries of the usual 64 bytes take 4 MiB and pass.
constexpr std::uint64_t kMostTableBytes = 1 << 24;
constexpr std::uint64_t kMostNameBytes = 1 << 20;
constexpr std::uint64_t kMostStampBytes = 4096;

// Reads unsigned numbers of the file's byte order, whatever the order or alignment of the machine.
// It borrows the bytes and checks no range: the caller ensures that the field lies inside them.
class Fields {
public:
    Fields(const std::uint8_t* bytes, bool bigEndian) : m_bytes(bytes), m_big(bigEndian) {}
    std::uint64_t get(std::size_t at, std::size_t width) const {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            // The most significant byte is taken first. For the little-endian bytes 34 12, the
            // loop takes 12 from at + 1 and then 34 from at, which gives 0x1234.
            const std::size_t index = m_big ? at + i : at + width - 1 - i;
            value = (value << 8) | m_bytes[index];
        }
        return value;
    }

private:
    const std::uint8_t* m_bytes;
    bool m_big;
};

// a + b * c when it does not pass `limit`.
bool fits(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t limit) {
    // Dividing first keeps the product from wrapping around to a small number that would seem to
    // fit.
    if (c != 0 && b > (limit / c)) {
        return false;
    }
    const std::uint64_t product = b * c;
    // Subtracting from the limit avoids an overflow of the sum. With a = 64, b = 3, c = 64 and a
    // limit of 256, the product 192 equals the room left, so it fits exactly.
    return a <= limit && product <= limit - a;
}

} // namespace

// Goes from the header to the section table, from there to the section names, and then to the
// first section with the stamp's name. Each position and size comes from the file, so it is
// checked against the file size or a limit before it is used to allocate or read. Every failure
// gives an empty string.
std::string versionStampOf(std::uint64_t size, const ReadAt& read) {
    std::array<std::uint8_t, 0x40> header{};
    // 0x34 is the size of the smaller, 32-bit header. A file shorter than 0x40 is read as far as
    // it goes, and the rest of the array stays zero.
    if (size < 0x34 || !read(0, std::min<std::uint64_t>(size, header.size()), header.data())) {
        return {};
    }
    if (std::memcmp(header.data(),
                    "\x7F"
                    "ELF",
                    4) != 0 ||
        (header[4] != 1 && header[4] != 2) || (header[5] != 1 && header[5] != 2)) {
        return {};
    }
    const Layout& layout = header[4] == 2 ? kElf64 : kElf32;
    if (size < layout.headerSize) {
        return {};
    }
    const Fields fileHeader(header.data(), header[5] == 2);
    const std::size_t addressWidth = layout.wide ? 8 : 4;
    const std::uint64_t tableAt = fileHeader.get(layout.shoff, addressWidth);
    const std::uint64_t entrySize = fileHeader.get(layout.shentsize, 2);
    std::uint64_t count = fileHeader.get(layout.shnum, 2);
    std::uint64_t namesIndex = fileHeader.get(layout.shstrndx, 2);
    // An offset of 0 means that the file has no section table. The lower bound on the entry size
    // also keeps all the fields read later inside their entry.
    if (tableAt == 0 || entrySize < layout.sectionSize) {
        return {};
    }
    const auto sectionField = [&](const std::vector<std::uint8_t>& table, std::uint64_t index,
                                  std::size_t at, std::size_t width) {
        return Fields(table.data() + index * entrySize, header[5] == 2).get(at, width);
    };
    if (count == 0 || namesIndex == kExtendedIndex) {
        // Extended numbering: section 0 holds the count or the names' index.
        std::vector<std::uint8_t> first(entrySize);
        // Only entry 0 is read here, because the size of the whole table is not known yet.
        if (!fits(tableAt, 1, entrySize, size) || !read(tableAt, first.size(), first.data())) {
            return {};
        }
        if (count == 0) {
            count = sectionField(first, 0, layout.sizeAt, addressWidth);
        }
        if (namesIndex == kExtendedIndex) {
            namesIndex = sectionField(first, 0, layout.linkAt, 4);
        }
    }
    // The order matters: the names' index has to be below the count before it is used in the
    // table, and the table has to pass both the memory limit and the file size before it is
    // allocated.
    if (count == 0 || count > kMostSections || namesIndex >= count ||
        !fits(0, count, entrySize, kMostTableBytes) || !fits(tableAt, count, entrySize, size)) {
        return {};
    }
    std::vector<std::uint8_t> table(count * entrySize);
    if (!read(tableAt, table.size(), table.data())) {
        return {};
    }
    const std::uint64_t namesAt = sectionField(table, namesIndex, layout.offsetAt, addressWidth);
    const std::uint64_t namesSize = sectionField(table, namesIndex, layout.sizeAt, addressWidth);
    if (namesSize == 0 || namesSize > kMostNameBytes || !fits(namesAt, 1, namesSize, size)) {
        return {};
    }
    std::vector<char> names(namesSize);
    if (!read(namesAt, names.size(), names.data())) {
        return {};
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t nameAt = sectionField(table, i, layout.nameAt, 4);
        // The first test keeps the subtraction from wrapping. The name has 11 characters, so 12
        // bytes must remain with the terminator, and checking that terminator rejects longer names
        // such as "kyr_version2".
        if (nameAt >= namesSize || namesSize - nameAt < kVersionSection.size() + 1 ||
            std::memcmp(names.data() + nameAt, kVersionSection.data(), kVersionSection.size()) !=
                0 ||
            names[nameAt + kVersionSection.size()] != '\0') {
            continue;
        }
        const std::uint64_t at = sectionField(table, i, layout.offsetAt, addressWidth);
        const std::uint64_t length = sectionField(table, i, layout.sizeAt, addressWidth);
        // The first section of this name decides: if it is unusable, the search ends with an empty
        // result instead of trying a later one.
        if (sectionField(table, i, layout.typeAt, 4) == kNoBits || length > kMostStampBytes ||
            length < kVersionPrefix.size() || !fits(at, 1, length, size)) {
            return {};
        }
        std::string stamp(length, '\0');
        if (!read(at, stamp.size(), stamp.data()) || !stamp.starts_with(kVersionPrefix)) {
            return {};
        }
        stamp.erase(0, kVersionPrefix.size());
        // find gives the largest possible value when there is no zero byte, so min then keeps the
        // full length. "KYRVERSION 1.2" followed by zero bytes becomes "1.2".
        stamp.resize(std::min(stamp.size(), stamp.find('\0')));
        return stamp;
    }
    return {};
}

std::string versionStampOf(std::span<const std::uint8_t> image) {
    return versionStampOf(image.size(), [&](std::uint64_t offset, std::size_t size, void* out) {
        // Compared by subtraction, since offset + size could overflow.
        if (offset > image.size() || size > image.size() - offset) {
            return false;
        }
        std::memcpy(out, image.data() + offset, size);
        return true;
    });
}

std::string GetFileVersion(const std::filesystem::path& file) {
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer; the check for a
    // regular file below then turns it away.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    struct stat info {};
    std::string version;
    // Asked of the open descriptor, so the size belongs to the very file that is read, even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        version = versionStampOf(static_cast<std::uint64_t>(info.st_size),
                                 [fd](std::uint64_t offset, std::size_t size, void* out) {
                                     auto* bytes = static_cast<char*>(out);
                                     while (size > 0) {
                                         const ssize_t n =
                                             ::pread(fd, bytes, size, static_cast<off_t>(offset));
                                         // pread may deliver less than asked, so the loop goes on
                                         // from where it stopped. 0 means the file ended early,
                                         // for instance because it was shortened after fstat.
                                         if (n <= 0) {
                                             return false;
                                         }
                                         bytes += n;
                                         size -= static_cast<std::size_t>(n);
                                         offset += static_cast<std::uint64_t>(n);
                                     }
                                     return true;
                                 });
    }
    ::close(fd);
    return version;
}

std::string GetFileDate(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return {};
    }
    std::tm local{};
    if (::localtime_r(&info.st_mtime, &local) == nullptr) {
        return {};
    }
    char text[64];
    // strftime returns the length without the terminator; a date such as "05.03.2024 14:07" takes
    // 16 characters.
    const std::size_t length = std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
    return std::string(text, length);
}

std::filesystem::path GetModulePath() {
    std::error_code failed;
    // On Linux this link names the running executable. The overload with an error code reports a
    // failure without throwing.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) {
        return {};
    }
    return self;
}

} // namespace tools_common
