// Records of the change log beside a registry root's file.
#include <platform/registry/change_log.h>

#include <platform/base/codepage.h>
#include <platform/base/strings.h>
#include <platform/registry/reg_text.h>
#include <platform/registry/registry_errors.h>

#include <array>
#include <cstdio>

namespace platform::internal {
namespace {

// Turns registry changes into checksummed text records and applies them back to a tree. The header
// and the head of a record share one line format, which numberAndCrc writes and readNumberAndCrc
// reads back strictly. A reader first takes the header off with readChangeLogHeader, then hands
// the bytes after it to replayChangeLog with the header's length as `start`. The replay stops
// quietly at an unfinished record and answers with an error at a damaged one.
constexpr std::string_view headerStart = "KYR REGISTRY CHANGES 1 ";
// A number in a header has at most this many digits, so that it never overflows.
constexpr std::size_t maxDigits = 18;
constexpr std::size_t crcDigits = 8;

// Entry n is what eight shifts of the bit-reflected polynomial make of the byte n. For n = 128,
// seven plain shifts leave 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

// "<number> <crc>\n" at the start of `bytes`: the number, the CRC and the line's length.
struct NumberAndCrc {
    std::uint64_t number = 0;
    std::uint32_t crc = 0;
    std::size_t length = 0;
};

// A 19th digit stops the loop and then fails the test for the space, so a longer number is refused
// rather than cut. "12 0000abcd\n" gives number 12, CRC 0xabcd and length 12.
std::optional<NumberAndCrc> readNumberAndCrc(std::string_view bytes) {
    NumberAndCrc out;
    std::size_t at = 0;
    while (at < bytes.size() && at < maxDigits && bytes[at] >= '0' && bytes[at] <= '9') {
        out.number = out.number * 10 + static_cast<std::uint64_t>(bytes[at] - '0');
        ++at;
    }
    // Written one way only: no leading zero, lower-case hexadecimal digits.
    if (at == 0 || (at > 1 && bytes[0] == '0') || at >= bytes.size() || bytes[at] != ' ') {
        return std::nullopt;
    }
    ++at;
    // The one extra byte is the newline, so the reads below, up to the one after the loop, stay
    // inside `bytes`.
    if (bytes.size() - at < crcDigits + 1) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < crcDigits; ++i, ++at) {
        const int digit = hexDigitValue(bytes[at]);
        if (digit < 0 || (bytes[at] >= 'A' && bytes[at] <= 'F')) {
            return std::nullopt;
        }
        out.crc = out.crc * 16 + static_cast<std::uint32_t>(digit);
    }
    if (bytes[at] != '\n') {
        return std::nullopt;
    }
    out.length = at + 1;
    return out;
}

std::string numberAndCrc(std::uint64_t number, std::uint32_t crc) {
    char line[48];
    // The longest line is 20 digits, a space, 8 digits and a newline, 30 characters, so it always
    // fits and n is its true length.
    const int n = std::snprintf(line, sizeof line, "%llu %08x\n",
                                static_cast<unsigned long long>(number), crc);
    return std::string(line, static_cast<std::size_t>(n));
}

Error damaged(std::string_view source, std::uint64_t offset, std::string_view what) {
    return Error{registry_error::badDatabase, std::string(source) + ", record at offset " +
                                                  std::to_string(offset) + ": " +
                                                  std::string(what)};
}

} // namespace

// Starting from all ones makes leading zero bytes count. Empty input gives 0.
std::uint32_t crc32(std::string_view bytes) {
    static constexpr std::array<std::uint32_t, 256> table = crcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

HiveIdentity identityOf(std::string_view fileBytes) {
    return HiveIdentity{fileBytes.size(), crc32(fileBytes)};
}

std::string changeLogHeader(const HiveIdentity& hive) {
    return std::string(headerStart) + numberAndCrc(hive.size, hive.crc);
}

std::optional<ChangeLogHeader> readChangeLogHeader(std::string_view bytes) {
    if (!bytes.starts_with(headerStart)) {
        return std::nullopt;
    }
    const auto rest = readNumberAndCrc(bytes.substr(headerStart.size()));
    if (!rest) {
        return std::nullopt;
    }
    // The length includes the header's newline, so the first record begins exactly there.
    return ChangeLogHeader{HiveIdentity{rest->number, rest->crc},
                           headerStart.size() + rest->length};
}

// The body "123456789" becomes "9 cbf43926\n123456789", 20 bytes.
std::string changeLogRecord(std::string_view body) {
    std::string record = numberAndCrc(body.size(), crc32(body));
    record += body;
    return record;
}

Expected<std::uint64_t> replayChangeLog(std::string_view bytes, std::uint64_t start, Hive hive,
                                        std::string_view source, RegTree& tree) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint64_t offset = start + at;
        const std::string_view rest = bytes.substr(at);
        // The head's length never exceeds the size of `rest`, so the subtraction below cannot
        // wrap.
        const auto head = readNumberAndCrc(rest);
        // A head cut short or never written, or a body past the end: an unfinished change.
        if (!head || head->number > rest.size() - head->length) {
            break;
        }
        const std::size_t end = head->length + static_cast<std::size_t>(head->number);
        const std::string_view body = rest.substr(head->length, end - head->length);
        if (crc32(body) != head->crc) {
            if (end == rest.size()) {
                break;
            }
            return damaged(source, offset, "the check sum does not match");
        }
        const std::string where =
            std::string(source) + ", record at offset " + std::to_string(offset);
        // The check sum covers the Windows-1252 bytes as stored, so the conversion comes only
        // after it has matched.
        auto operations = parseRegText(cp1252ToUtf8(body), where);
        if (!operations) {
            return operations.error();
        }
        // Every operation is checked before the first is applied, so a record refused here leaves
        // the tree with just the records before it.
        for (const RegOperation& op : *operations) {
            if (op.hive != hive) {
                return damaged(source, offset,
                               "a change of " + std::string(hiveName(op.hive)) + " in the log of " +
                                   std::string(hiveName(hive)));
            }
        }
        applyOperations(tree, hive, *operations);
        // A head takes at least 11 bytes, so the loop advances even over an empty body.
        at += end;
    }
    // After a break this is where the unfinished record begins, and so where the next one is
    // written. With `start` 50, a whole record of 40 bytes and a torn one after it, the answer is
    // 90.
    return start + at;
}

} // namespace platform::internal
