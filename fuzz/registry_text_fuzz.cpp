// Fuzz target: the REGEDIT4 text reader of the registry files and of import.
//
// Input: the bytes of a registry file (Windows-1252). What reads without error, applied to an
// empty root and saved, must load again, and saving what was loaded must give the same bytes:
// a value never changes between one save and the next.
#include "fuzz_check.h"

#include <platform/base/codepage.h>
#include <platform/registry/reg_text.h>

#include <cstdint>
#include <string>

namespace {

using namespace platform::internal;
using kyrfuzz::escaped;

// The file bytes of a root as the registry saves it.
std::string save(platform::Hive hive, const RegTree& tree) {
    return platform::utf8ToCp1252(writeRegText(hive, tree, {}));
}

void checkSaveLoadSave(platform::Hive hive, const std::vector<RegOperation>& operations,
                       std::string_view input) {
    RegTree tree;
    applyOperations(tree, hive, operations);
    const std::string saved = save(hive, tree);
    const auto loaded = parseRegText(platform::cp1252ToUtf8(saved), "saved.reg");
    FUZZ_CHECK(loaded.ok(), escaped(input) + " saved " + escaped(saved) + ": " +
                                (loaded.ok() ? "" : loaded.error().message));
    RegTree again;
    applyOperations(again, hive, *loaded);
    const std::string savedAgain = save(hive, again);
    FUZZ_CHECK(savedAgain == saved,
               escaped(input) + " saved " + escaped(saved) + " then " + escaped(savedAgain));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = kyrfuzz::asText(data, size);
    const auto operations = parseRegText(platform::cp1252ToUtf8(file), "fuzz.reg");
    if (!operations) {
        FUZZ_CHECK(!operations.error().message.empty(), escaped(file));
        return 0;
    }
    for (const RegOperation& op : *operations)
        FUZZ_CHECK(op.line >= 1, escaped(file));
    checkSaveLoadSave(platform::Hive::CurrentUser, *operations, file);
    checkSaveLoadSave(platform::Hive::LocalMachine, *operations, file);
    return 0;
}
