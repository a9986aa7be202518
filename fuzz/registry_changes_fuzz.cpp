// Fuzz target: the reader of a registry root's change log.
//
// Input: the bytes of a change log (with or without its header). What it holds before the
// first unfinished record must read alone to the same content; a change appended there, as the
// next writer appends it, must read back after it; and the content, saved whole, must load again
// to the same content.
#include "fuzz_check.h"

#include <platform/base/codepage.h>
#include <platform/registry/change_log.h>
#include <platform/registry/reg_text.h>

#include <cstdint>
#include <string>

namespace {

using namespace platform::internal;
using kyrfuzz::escaped;

constexpr platform::Hive kHive = platform::Hive::CurrentUser;

struct Replay {
    bool ok = false;
    std::uint64_t end = 0;
    RegTree tree;
};

Replay replay(std::string_view records, std::uint64_t start) {
    Replay out;
    auto end = replayChangeLog(records, start, kHive, "fuzz.changes", out.tree);
    out.ok = end.ok();
    if (out.ok)
        out.end = *end;
    else
        FUZZ_CHECK(!end.error().message.empty(), escaped(records));
    return out;
}

std::string savedWhole(const RegTree& tree) {
    return platform::utf8ToCp1252(writeRegText(kHive, tree, {}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view log = kyrfuzz::asText(data, size);
    const auto header = readChangeLogHeader(log);
    const std::size_t start = header ? header->length : 0;
    if (header)
        FUZZ_CHECK(header->length <= size && changeLogHeader(header->hive) == log.substr(0, start),
                   escaped(log));
    const std::string_view records = log.substr(start);
    const Replay whole = replay(records, start);
    if (!whole.ok)
        return 0;
    FUZZ_CHECK(whole.end >= start && whole.end <= size, escaped(log));

    // What lies before the first unfinished record reads alone to the same content.
    const std::string_view finished = records.substr(0, whole.end - start);
    const Replay prefix = replay(finished, start);
    FUZZ_CHECK(prefix.ok && prefix.end == whole.end && prefix.tree == whole.tree, escaped(log));

    // The next writer writes over the unfinished rest, and its change reads back.
    RegChanges change(kHive);
    change.setValue({"Software", "Fuzz"},
                    RegValue{"Next", platform::RegistryValueType::Dword, {}, 7, {}, {}});
    const std::string record = changeLogRecord(platform::utf8ToCp1252(writeOperations(change)));
    const std::string appended = std::string(finished) + record;
    const Replay next = replay(appended, start);
    FUZZ_CHECK(next.ok && next.end == whole.end + record.size(),
               escaped(log) + (next.ok ? "" : " refused the appended change"));
    RegTree expected = whole.tree;
    applyOperations(expected, kHive, change.operations());
    FUZZ_CHECK(next.tree == expected, escaped(log));

    // The content written whole, as a write of the root's file does, loads to the same.
    const std::string saved = savedWhole(whole.tree);
    const auto loaded = parseRegText(platform::cp1252ToUtf8(saved), "saved.reg");
    FUZZ_CHECK(loaded.ok(), escaped(log) + " saved " + escaped(saved));
    RegTree again;
    applyOperations(again, kHive, *loaded);
    FUZZ_CHECK(savedWhole(again) == saved, escaped(log) + " saved " + escaped(saved));
    return 0;
}
