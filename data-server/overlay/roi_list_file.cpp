// Reading and writing region list files.
#include <data-server/overlay/roi_list_file.h>

#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/safe_string.h>
#include <data-server/overlay/overlay_errors.h>

#include <hardware-control/interface/little_endian.h>
#include <platform/base/codepage.h>
#include <platform/base/paths.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <set>

namespace ostra {
namespace {

// The message that refuses a list name, followed by the fault.
constexpr const char* kInvalidListNameText = "The ROI list name cannot be used: ";

// The header text is 38 bytes long, which puts the name's length at offset 39 and the name itself
// at 43. With an empty name the block starts at 44, so the shortest file accepted has 52 bytes.
constexpr std::uint64_t kHeaderLength = kRoiListHeader.size();
// What a file needs beyond its header and name: the name's length and zero byte, and the
// first 8 bytes of the block (its record count and size).
constexpr std::uint64_t kNameLengthOffset = kHeaderLength + 1;
constexpr std::uint64_t kNameOffset = kHeaderLength + 5;
constexpr std::uint64_t kBlockSizeField = 4;

// The whole file; false with `opened` telling whether it could be opened at all.
bool readFile(const std::string& path, std::vector<std::byte>& bytes, bool& opened) {
    // Non-blocking, so that a pipe named like a list cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Set before any other check, because Read chooses between "cannot open" and "cannot read" by
    // it.
    opened = fd >= 0;
    if (!opened)
        return false;
    struct stat st {};
    // A folder or a pipe can be opened too, but only a regular file has a size that tells how much
    // there is to read.
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (read) {
        bytes.resize(std::size_t(st.st_size));
        std::size_t done = 0;
        // One call may deliver fewer bytes than asked for, so reading goes on until the buffer is
        // full. A result of 0 means the file became shorter after its size was taken, and counts
        // as a failure like a negative one.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                read = false;
                break;
            }
            done += std::size_t(n);
        }
    }
    ::close(fd);
    return read;
}

// Does no bounds check of its own: the caller must have made sure that four bytes exist at the
// offset.
std::uint32_t loadU32(std::span<const std::byte> bytes, std::uint64_t offset) {
    return mavik::wire::loadLittleEndian<std::uint32_t>(bytes.data() + offset);
}

bool hasListExtension(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // Lower case makes "A.RLS" count as a list too. The unsigned parameter matters, since tolower
    // is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == kRoiListExtension;
}

} // namespace

bool CRoiListFile::OpenListFile(std::string_view path) {
    m_path = path;
    // A block kept from an earlier path must not pass for the block of the new one.
    m_block.clear();
    return Read(nullptr, true);
}

bool CRoiListFile::Read(std::vector<std::byte>* block, bool quiet) {
    const auto report = [&](ErrorCodeWord code) {
        return ReportOverlayError(QuietIf(quiet, code), m_path);
    };
    if (m_path.empty())
        return ReportOverlayError(QuietIf(quiet, OverlayError::kInvalidReadParameters));
    std::vector<std::byte> bytes;
    bool opened = false;
    try {
        if (!readFile(m_path, bytes, opened))
            return report(opened ? OverlayError::kCannotReadListFile
                                 : OverlayError::kCannotOpenFile);
    } catch (const std::bad_alloc&) {
        return ReportOverlayError(QuietIf(quiet, OverlayError::kLowMemory));
    }

    std::string name;
    std::span<const std::byte> stored;
    if (!SplitRoiListFile(bytes, name, stored))
        return report(OverlayError::kNotARoiListFile);
    // The span points into the local bytes, which end with this call, so a caller who wants the
    // block gets a copy.
    if (block) {
        try {
            block->assign(stored.begin(), stored.end());
        } catch (const std::bad_alloc&) {
            return ReportOverlayError(QuietIf(quiet, OverlayError::kLowMemory));
        }
    }
    // Taken last, so that any failure above leaves the previous name in place.
    m_name = std::move(name);
    return true;
}

bool SplitRoiListFile(std::span<const std::byte> bytes, std::string& name,
                      std::span<const std::byte>& block) {
    // Every length below comes from the file: the sums are taken in 64 bits, where the 32-bit
    // fields cannot overflow them.
    const std::uint64_t size = bytes.size();
    // Covers everything up to the end of the length field, which makes the next load valid.
    if (size < kNameOffset || bytes[kHeaderLength] != std::byte{0})
        return false;
    const std::uint64_t nameLength = loadU32(bytes, kNameLengthOffset);
    // A name of 9 bytes puts the block at 43 + 9 + 1 = 53; the file must then have at least 61
    // bytes before the block's size field may be read.
    const std::uint64_t blockOffset = kNameOffset + nameLength + 1;
    if (size < blockOffset + 8)
        return false;
    const std::uint64_t blockSize = loadU32(bytes, blockOffset + kBlockSizeField);
    if (size < blockOffset + blockSize)
        return false;
    const auto* text = reinterpret_cast<const char*>(bytes.data() + kNameOffset);
    // The stored length counts Windows-1252 bytes, while the UTF-8 text may be longer. Offsets are
    // therefore worked out from the stored length and never from the converted name.
    name = platform::cp1252ToUtf8(std::string_view(text, std::size_t(nameLength)));
    // A zero inside the name ends it, as it ends the text the name is shown as.
    name.resize(std::min(name.size(), name.find('\0')));
    block = bytes.subspan(std::size_t(blockOffset), std::size_t(blockSize));
    return true;
}

bool CRoiListFile::ReloadBlock() {
    // Cleared first, so after a failed read Block() is empty rather than out of date.
    m_block.clear();
    return Read(&m_block, true);
}

bool CRoiListFile::Write(std::span<const std::byte> block) {
    if (m_path.empty() || block.empty())
        return ReportOverlayError(OverlayError::kInvalidWriteParameters);
    // Converted before the length is taken, since the field counts stored bytes: "ü" is two bytes
    // in memory but one in the file.
    const std::string name = platform::utf8ToCp1252(m_name);
    std::string bytes;
    try {
        // Exactly the final size, so memory runs out here, if at all, before the file is touched.
        // The appends below follow the order in which SplitRoiListFile takes the parts apart.
        bytes.reserve(kNameOffset + name.size() + 1 + block.size());
        bytes.append(kRoiListHeader);
        bytes.push_back('\0');
        char length[4];
        mavik::wire::storeLittleEndian(reinterpret_cast<std::byte*>(length),
                                       std::uint32_t(name.size()));
        bytes.append(length, 4);
        bytes.append(name);
        bytes.push_back('\0');
        bytes.append(reinterpret_cast<const char*>(block.data()), block.size());
    } catch (const std::bad_alloc&) {
        return ReportOverlayError(OverlayError::kLowMemory);
    }
    if (!platform::writeFileAtomically(std::filesystem::path(m_path), bytes))
        return ReportOverlayError(OverlayError::kCannotWriteListFile, m_path);
    return true;
}

std::vector<std::string> ListRoiListFiles() {
    std::vector<std::string> files;
    std::set<std::string> names;
    // The order decides which file wins: a name already seen in the first folder hides the same
    // name in the second.
    const std::filesystem::path folders[] = {platform::userDataFolder() / kRoiFolderName,
                                             platform::programFolder() / kRoiFolderName};
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // A folder that does not exist sets the error instead of throwing. Its loop is then
        // skipped and the other folder is still listed.
        std::filesystem::directory_iterator it(folder, error);
        for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            const std::filesystem::path& file = it->path();
            // An entry whose type cannot be read is passed over; the increment that follows sets
            // the error anew, so one such entry does not end the listing.
            if (!hasListExtension(file) || !it->is_regular_file(error))
                continue;
            // File names are compared exactly, so "a.rls" and "A.rls" are both listed.
            if (names.insert(file.filename().string()).second)
                files.push_back(file.string());
        }
    }
    return files;
}

std::string RoiFolderForWriting() {
    return platform::writableFileLocation(kRoiFolderName).string();
}

bool WriteNewRoiList(const std::string& name, std::span<const std::byte> block, std::string& path) {
    // The name becomes a file name: nothing that leaves the folder or hides in it.
    if (const platform::Status plain = platform::checkPlainName(name); !plain) {
        ShowErrorText(OverlayError::kInvalidListName,
                      std::string(kInvalidListNameText) + plain.message() + ".");
        return false;
    }
    const std::string pattern =
        (std::filesystem::path(RoiFolderForWriting()) / ("*" + std::string(kRoiListExtension)))
            .string();
    CSafeString unique;
    if (!MakeUniqueFileName(unique, pattern.c_str(), kRoiListExtension, name.c_str()))
        return ReportOverlayError(OverlayError::kCannotWriteList);
    // The file name may have gained a number, but the list inside keeps the name as typed.
    CRoiListFile file(unique.GetString(), name);
    if (!file.Write(block))
        return false;
    // Set only after the write succeeded; on failure the caller's string is unchanged.
    path = file.Path();
    return true;
}

} // namespace ostra
