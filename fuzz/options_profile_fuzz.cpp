// Fuzz target: the program options store reading a per-user profile that anyone may have
// edited.
//
// Input: lines of text; line i (taken in turn) becomes the stored text of option i and then of
// the column table values, written into the profile file. Whatever the texts, every option the
// store reads lies in its range, the column order is a permutation, and a second store built
// after the first has saved reads exactly what the first held.
#include "fuzz_check.h"
#include "profile_fuzz_input.h"

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/profile_file_text.h>
#include <data-server/options/options_store.h>

#include <platform/base/cformat.h>
#include <platform/registry/registry.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace ostra;
using kyrfuzz::escaped;

struct Snapshot {
    std::vector<std::int32_t> numbers;
    std::vector<double> reals;
    std::vector<std::string> texts;
    std::vector<std::int32_t> order;
    std::vector<std::int32_t> widths;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const COptionsStore& store) {
    Snapshot s;
    for (const OptionSpec& spec : OptionTable()) {
        CSafeString text;
        switch (spec.kind) {
        case OptionKind::Flag:
        case OptionKind::Long:
            s.numbers.push_back(store.GetLong(spec.id));
            break;
        case OptionKind::Double:
            s.reals.push_back(store.GetDouble(spec.id));
            break;
        case OptionKind::Text:
            (void)store.GetText(spec.id, text);
            s.texts.emplace_back(text.View());
            break;
        }
    }
    for (std::int32_t i = 0; i < kColumnCount; ++i) {
        std::int32_t value = 0;
        (void)store.GetColumnOrder(value, i);
        s.order.push_back(value);
        (void)store.GetColumnWidth(value, i);
        s.widths.push_back(value);
    }
    return s;
}

void checkRanges(const COptionsStore& store, const std::string& input) {
    for (const OptionSpec& spec : OptionTable()) {
        const std::string what = std::string(spec.key) + " from " + input;
        if (spec.kind == OptionKind::Flag || spec.kind == OptionKind::Long) {
            const std::int32_t v = store.GetLong(spec.id);
            FUZZ_CHECK(v >= spec.minimum && v <= spec.maximum, what);
        } else if (spec.kind == OptionKind::Double) {
            const double v = store.GetDouble(spec.id);
            FUZZ_CHECK(v >= spec.minimum && v <= spec.maximum, what);
        }
    }
    std::vector<bool> seen(kColumnCount, false);
    for (std::int32_t i = 0; i < kColumnCount; ++i) {
        std::int32_t column = -1, width = -1;
        (void)store.GetColumnOrder(column, i);
        (void)store.GetColumnWidth(width, i);
        FUZZ_CHECK(column >= 0 && column < kColumnCount && !seen[column],
                   "column order from " + input);
        seen[column] = true;
        FUZZ_CHECK(width >= kMinimumColumnWidth && width <= kMaximumColumnWidth,
                   "column width from " + input);
    }
}

// The profile file: every option's section with the input's lines as the stored texts.
std::string profileFile(const std::vector<std::string>& lines) {
    testing::ProfileFileText file;
    std::size_t next = 0;
    auto line = [&] { return lines[next++ % lines.size()]; };
    for (const OptionSpec& spec : OptionTable())
        file.Add(spec.section, spec.key, line());
    for (std::int32_t n = 1; n <= kColumnCount; ++n) {
        for (const char* format : {kColumnOrderKeyFormat, kColumnWidthKeyFormat})
            file.Add(kColumnTableSection, platform::formatC(format, static_cast<long>(n)), line());
    }
    return file.Text();
}

const std::filesystem::path& folder() {
    static const std::filesystem::path path = kyrfuzz::makeScratchFolder("options");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = kyrfuzz::inputLines(data, size);
    const std::string input = escaped(kyrfuzz::asText(data, size));
    kyrfuzz::writeOnlyProfileFile(folder(), profileFile(lines));

    // A store of its own each time, so that no cached copy of an earlier file is read.
    SetProfileStore(std::make_shared<platform::RegistryStore>(folder()));
    Snapshot first;
    {
        COptionsStore store;
        checkRanges(store, input);
        first = snapshot(store);
    }
    SetProfileStore(std::make_shared<platform::RegistryStore>(folder()));
    {
        COptionsStore again;
        FUZZ_CHECK(snapshot(again) == first, "a second session reads other values from " + input);
    }
    SetProfileStore(nullptr);
    return 0;
}
