// Fuzz target: the REGEDIT4 reader of Resquire's registry import.
//
// Input: the bytes of an import file (Windows-1252). A file that is refused says why; a file
// that is read becomes drafts of both roots, and exporting each draft and reading the export
// again gives the same keys and values: what the export writes, the import takes back whole.
#include "fuzz_check.h"

#include <tools/backup/reg_export_text.h>
#include <tools/backup/reg_import_text.h>

#include <platform/base/codepage.h>

#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;
using resquire::ImportTarget;
using resquire::RootKey;
using resquire::StoredRoot;

void checkExportReadsBack(const platform::RegistryDraft& draft, RootKey root, platform::Hive hive,
                          std::string_view input) {
    const std::string text = platform::utf8ToCp1252(
        resquire::writeExportText(draft.content(), {}, resquire::rootKeyName(root), ""));
    const auto plan = resquire::parseImportText(text);
    FUZZ_CHECK(plan.ok(), escaped(input) + " exported " + escaped(text) + ": " +
                              (plan.ok() ? "" : plan.error().message));
    const auto again = resquire::draftImport(*plan, ImportTarget{StoredRoot{hive, ""}, ""});
    FUZZ_CHECK(again.ok(), escaped(input) + " exported " + escaped(text) + ": " +
                               (again.ok() ? "" : again.error().message));
    const platform::RegistryDraft& read =
        hive == platform::Hive::LocalMachine ? again->localMachine : again->currentUser;
    FUZZ_CHECK(read.content() == draft.content(), escaped(input) + " exported " + escaped(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = kyrfuzz::asText(data, size);
    const auto plan = resquire::parseImportText(file);
    if (!plan) {
        FUZZ_CHECK(!plan.error().message.empty() && plan.error().code > 0, escaped(file));
        return 0;
    }
    const auto drafts = resquire::draftImport(
        *plan, ImportTarget{StoredRoot{platform::Hive::CurrentUser, ""}, "Open\\Key"});
    if (!drafts) {
        FUZZ_CHECK(!drafts.error().message.empty() && drafts.error().code > 0, escaped(file));
        return 0;
    }
    checkExportReadsBack(drafts->localMachine, RootKey::LocalMachine, platform::Hive::LocalMachine,
                         file);
    checkExportReadsBack(drafts->currentUser, RootKey::CurrentUser, platform::Hive::CurrentUser,
                         file);
    return 0;
}
