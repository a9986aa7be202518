// The project file header's fields over its bytes.
#include <automation/macro-host/project_file_header.h>

#include <platform/base/codepage.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace kyr7vba {

namespace {

// One low byte per draw of a generator seeded once per use.
void FillRandom(std::span<std::uint8_t> bytes, std::uint32_t seed) {
    // Seeds 0 and 1 give the same bytes, because a purely multiplicative generator could never
    // leave state 0.
    std::minstd_rand generator(seed == 0 ? 1u : seed);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(generator() & 0xFFu);
}

} // namespace

// Random bytes go in first and the known fields over them, so changing that order would wipe the
// fields.
ProjectFileHeader ProjectFileHeader::Fresh(std::uint32_t seed) {
    ProjectFileHeader header;
    FillRandom(header.m_bytes, seed);
    header.WriteSignature();
    header.SetVersion(kCurrentVersion);
    header.SetRevision(0);
    // One zero at the start is enough for Text to read the field as empty. The random bytes behind
    // it stay until SetText clears the whole field.
    for (const std::size_t text : {kAuthorOffset, kCreatedOffset, kReservedTextOffset,
                                   kModifiedOffset, kModifiedAuthorOffset})
        header.m_bytes[text] = 0;
    return header;
}

// The span's fixed extent makes the length part of the type. Signature and version are not checked
// here, so a caller that cares must look at them.
ProjectFileHeader ProjectFileHeader::FromBytes(std::span<const std::uint8_t, kSize> bytes) {
    ProjectFileHeader header;
    std::copy(bytes.begin(), bytes.end(), header.m_bytes.begin());
    return header;
}

void ProjectFileHeader::StampSave(std::uint32_t seed, std::string_view savedAt,
                                  std::string_view savedBy) {
    FillRandom(std::span(m_bytes).subspan(kFillerOffset, kFillerSize), seed);
    WriteSignature();
    // Counted as the unsigned word it is stored in: the largest revision wraps, not overflows.
    SetRevision(static_cast<std::int32_t>(static_cast<std::uint32_t>(Revision()) + 1u));
    // A header read as Version 1 becomes Version 2 here, the form with no 8 skipped bytes after
    // it.
    SetVersion(kCurrentVersion);
    SetModified(savedAt);
    SetModifiedAuthor(savedBy);
}

// Built byte by byte because the integers sit at unaligned offsets such as 7 and 181, and so that
// the host's byte order does not matter. Bytes FE FF FF FF read as -2.
std::int32_t ProjectFileHeader::Int(std::size_t offset) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{m_bytes[offset + i]} << (8 * i);
    return static_cast<std::int32_t>(value);
}

void ProjectFileHeader::SetInt(std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        m_bytes[offset + i] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFFu);
}

std::string ProjectFileHeader::Text(std::size_t offset, std::size_t size) const {
    const auto* begin = m_bytes.data() + offset;
    // Without a zero, the search stops at the field's end and the full size is returned.
    const auto* end = std::find(begin, begin + size, std::uint8_t{0});
    return platform::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(begin),
                                                   static_cast<std::size_t>(end - begin)));
}

void ProjectFileHeader::SetText(std::size_t offset, std::size_t size, std::string_view utf8) {
    const std::string bytes = platform::utf8ToCp1252(utf8);
    // A zero inside the text would end it there for every reader.
    const std::size_t length =
        std::min({bytes.size(), size - 1,
                  bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0')});
    // Clearing first removes the tail of a longer old text. In the 20-byte Author field, 25 bytes
    // are cut to 19 and a zero follows.
    std::fill_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), size, std::uint8_t{0});
    std::memcpy(m_bytes.data() + offset, bytes.data(), length);
}

void ProjectFileHeader::WriteSignature() {
    std::fill_n(m_bytes.begin() + kSignatureOffset, kSignatureSize, std::uint8_t{0});
    std::memcpy(m_bytes.data() + kSignatureOffset, kSignature.data(), kSignature.size());
}

} // namespace kyr7vba
