// ProjectFileHeader: the 2051 bytes at the start of every ".kvb" macro project file, kept in
// memory by its document for the document's lifetime. Integers are little-endian; texts are
// Windows-1252, each field read up to its first zero byte (or its full size) and always written
// with a zero inside it.
//
//   offset  size  type     field
//   0       7     char[7]  signature, a zero-terminated ASCII word; written on every save,
//                          ignored on reading
//   7       4     int32    Version: 2 in every file written; 1 in older files, which are
//                          followed by 8 bytes that readers skip
//   11      20    text     Author: login name of whoever created the project
//   31      50    text     Created: local date and time of creation
//   81      100   text     reserved text, empty in new projects, carried unchanged
//   181     4     int32    Revision: 0 in a new project, one more at every save
//   185     50    text     Modified: local date and time of the last save
//   235     20    text     ModifiedAuthor: login name of whoever saved last
//   255     18    bytes    reserved, ignored by readers
//   273     1770  bytes    filler: pseudo-random bytes, new at every save
//   2043    8     bytes    reserved, ignored by readers
//   2051                   end
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kyr7vba {

class ProjectFileHeader {
public:
    static constexpr std::size_t kSize = 2051;
    static constexpr std::size_t kSignatureOffset = 0;
    static constexpr std::size_t kSignatureSize = 7;
    static constexpr std::size_t kVersionOffset = 7;
    static constexpr std::size_t kAuthorOffset = 11;
    static constexpr std::size_t kAuthorSize = 20;
    static constexpr std::size_t kCreatedOffset = 31;
    static constexpr std::size_t kCreatedSize = 50;
    static constexpr std::size_t kReservedTextOffset = 81;
    static constexpr std::size_t kReservedTextSize = 100;
    static constexpr std::size_t kRevisionOffset = 181;
    static constexpr std::size_t kModifiedOffset = 185;
    static constexpr std::size_t kModifiedSize = 50;
    static constexpr std::size_t kModifiedAuthorOffset = 235;
    static constexpr std::size_t kModifiedAuthorSize = 20;
    static constexpr std::size_t kReservedOffset = 255;
    static constexpr std::size_t kFillerOffset = 273;
    static constexpr std::size_t kFillerSize = 1770;
    static constexpr std::size_t kTrailerOffset = 2043;
    static constexpr std::size_t kTrailerSize = 8;
    static_assert(kTrailerOffset + kTrailerSize == kSize);

    // The version every save writes, and the older one whose header 8 skipped bytes follow.
    static constexpr std::int32_t kCurrentVersion = 2;
    static constexpr std::int32_t kVersionWithPadding = 1;
    static constexpr std::size_t kVersionOnePadding = 8;
    static constexpr std::string_view kSignature = "KYRVBA";
    static_assert(kSignature.size() + 1 == kSignatureSize);

    using Bytes = std::array<std::uint8_t, kSize>;

    // A header as a new document has it: every byte drawn from the generator seeded with
    // `seed`, then the signature, Version 2, Revision 0 and every text empty.
    static ProjectFileHeader Fresh(std::uint32_t seed);
    // The bytes as read from a file, unchanged.
    static ProjectFileHeader FromBytes(std::span<const std::uint8_t, kSize> bytes);

    const Bytes& RawBytes() const { return m_bytes; }

    std::int32_t Version() const { return Int(kVersionOffset); }
    void SetVersion(std::int32_t version) { SetInt(kVersionOffset, version); }
    std::int32_t Revision() const { return Int(kRevisionOffset); }
    void SetRevision(std::int32_t revision) { SetInt(kRevisionOffset, revision); }

    // Texts in UTF-8. A setter stores the Windows-1252 form cut to the field's size less one
    // byte, then zeros to the end of the field.
    std::string Author() const { return Text(kAuthorOffset, kAuthorSize); }
    void SetAuthor(std::string_view text) { SetText(kAuthorOffset, kAuthorSize, text); }
    std::string Created() const { return Text(kCreatedOffset, kCreatedSize); }
    void SetCreated(std::string_view text) { SetText(kCreatedOffset, kCreatedSize, text); }
    std::string ReservedText() const { return Text(kReservedTextOffset, kReservedTextSize); }
    std::string Modified() const { return Text(kModifiedOffset, kModifiedSize); }
    void SetModified(std::string_view text) { SetText(kModifiedOffset, kModifiedSize, text); }
    std::string ModifiedAuthor() const { return Text(kModifiedAuthorOffset, kModifiedAuthorSize); }
    void SetModifiedAuthor(std::string_view text) {
        SetText(kModifiedAuthorOffset, kModifiedAuthorSize, text);
    }

    // What a save changes before it writes: new filler from `seed`, Revision one more, Version
    // 2, the signature, and the time and name of this save.
    void StampSave(std::uint32_t seed, std::string_view savedAt, std::string_view savedBy);

private:
    ProjectFileHeader() = default;
    std::int32_t Int(std::size_t offset) const;
    void SetInt(std::size_t offset, std::int32_t value);
    std::string Text(std::size_t offset, std::size_t size) const;
    void SetText(std::size_t offset, std::size_t size, std::string_view utf8);
    void WriteSignature();

    Bytes m_bytes{};
};

} // namespace kyr7vba
