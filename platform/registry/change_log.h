// The change log kept beside a registry root's file ("HKEY_CURRENT_USER.reg.changes"): each
// change made since the root's file was last written whole, appended as one record, so that a
// change costs what it writes rather than what the root holds. Readers apply the records to the
// content of the root's file; now and then a change writes the root's file whole and the log
// starts again.
//
// Layout (text, numbers in ASCII):
//   offset  size    meaning
//   0       line    "KYR REGISTRY CHANGES 1 <size> <crc>\n": the decimal byte size and the
//                   CRC-32 (8 lower-case hexadecimal digits) of the root's file that the records
//                   follow; a log whose header names other bytes than the root's file holds is
//                   left over from before that file was written, and is no part of the root
//   then    line    a record's head "<length> <crc>\n": the decimal byte count and the CRC-32
//                   of the record's body
//           length  the body: the change as a REGEDIT4 text in Windows-1252 (reg_text.h)
//   ...             more records to the end of the file
// A record that ends past the end of the file, whose head cannot be read, or that fails its
// check where the file ends, is a change that was being written when its program stopped: it
// is no part of the log, and the next change is written over it. A record that fails its check
// with bytes after it, or whose body is no change of the root, is damage.
#pragma once

#include <platform/base/result.h>
#include <platform/registry/reg_tree.h>
#include <platform/registry/registry_types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::internal {

// The CRC-32 of ISO 3309 (the one of zip and PNG).
std::uint32_t crc32(std::string_view bytes);

// What a log's header names: the bytes of the root's file its records follow.
struct HiveIdentity {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool operator==(const HiveIdentity&) const = default;
};
HiveIdentity identityOf(std::string_view fileBytes);

std::string changeLogHeader(const HiveIdentity& hive);
// The identity a log's first bytes name and the header's length; nothing when they do not
// begin with a whole header.
struct ChangeLogHeader {
    HiveIdentity hive;
    std::size_t length = 0;
};
std::optional<ChangeLogHeader> readChangeLogHeader(std::string_view bytes);

// One record: its head and the body.
std::string changeLogRecord(std::string_view body);

// Applies the whole records in `bytes` (the log from its offset `start`, just after the header
// or after a record) to `tree`, in order, and answers the offset after the last whole record.
// Damage is a badDatabase error naming `source` and the record's offset; `tree` may then hold a
// part of the records.
Expected<std::uint64_t> replayChangeLog(std::string_view bytes, std::uint64_t start, Hive hive,
                                        std::string_view source, RegTree& tree);

} // namespace platform::internal
