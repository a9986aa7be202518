// Fuzz target: role-name queries with their filter expressions, as a client passes them to
// GetAssociates.
//
// Input: the query text, run from the parent of a small store (three children under "child",
// which link back under "parent", and a cycle under "next"). A query either fails with an
// automation error or answers objects of the store, each once; the store's file is never
// written by a query.
#include "fuzz_check.h"

#include <support-library/object-store/obj_admin.h>
#include <support-library/testing/sample-objects/sample_item.h>

#include <platform/automation/dispatch.h>
#include <platform/database/database.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

struct Store {
    Store() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fuzz-store-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        const std::string file = folder + "/store.db";
        (void)platform::Database::create(
            file,
            "CREATE TABLE [Objects] ([OID] TEXT COLLATE NOCASE NOT NULL, [Version] BYTE NOT NULL, "
            "[content] LONGBINARY, CONSTRAINT [PrimaryKey] PRIMARY KEY ([OID], [Version]));"
            "CREATE TABLE [Items] ([ItemOID] TEXT COLLATE NOCASE PRIMARY KEY, [Name] TEXT, "
            "[Size] INTEGER);");
        (void)calivox_sample::registerSampleClasses(platform::classRegistry());
        admin = platform::makeCom<calivox::cObjAdmin>();
        admin->Connect(file);
        admin->setFilterTimeLimit(100);
        parent = admin->CreateObj(platform::Variant(calivox_sample::kItemProgId), "{P}");
        for (int i = 1; i <= 3; ++i) {
            children[i - 1] = admin->CreateObj(platform::Variant(calivox_sample::kItemProgId),
                                               "{C" + std::to_string(i) + "}");
            dynamic_cast<calivox_sample::Item*>(children[i - 1].get())->setSize(i);
            admin->Associate(parent, "parent", children[i - 1], "child", i == 2);
        }
        admin->Associate(children[0], "", children[1], "next");
        admin->Associate(children[1], "", children[0], "next");
    }
    std::string folder;
    platform::ComPtr<calivox::cObjAdmin> admin;
    calivox::cObjAdmin::Object parent;
    calivox::cObjAdmin::Object children[3];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Store store;
    const std::string query(kyrfuzz::asText(data, size));
    const std::set<std::string> known{"{P}", "{C1}", "{C2}", "{C3}"};
    try {
        const auto result = store.admin->GetAssociates(store.parent, query);
        std::set<std::string> seen;
        for (std::int32_t i = 1; i <= result->Count(); ++i) {
            const std::string oid = result->ItemOID(platform::Variant(i));
            FUZZ_CHECK(known.contains(oid), kyrfuzz::escaped(query) + " answered " + oid);
            FUZZ_CHECK(seen.insert(oid).second,
                       kyrfuzz::escaped(query) + " answered " + oid + " twice");
        }
    } catch (const platform::DispatchException&) {
        // A refused query, a syntax or run-time error of its filter: all reach the client.
    }
    return 0;
}
