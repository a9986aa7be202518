// Fuzz target: the SQL selections a macro hands to the object table (RunSQLQuery, and the
// manager's SelectObjs behind it).
//
// Input: the statement text. Whatever it is, the store's tables keep their rows and the file
// its schema: only one statement that reads is run, within a time limit.
#include "fuzz_check.h"

#include <support-library/object-store/obj_db.h>

#include <platform/automation/dispatch.h>
#include <platform/database/database.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Table {
    Table() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-sql-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        file = folder + "/store.db";
        (void)platform::Database::create(
            file,
            "CREATE TABLE [Objects] ([OID] TEXT COLLATE NOCASE NOT NULL, [Version] BYTE NOT NULL, "
            "[content] LONGBINARY, CONSTRAINT [PrimaryKey] PRIMARY KEY ([OID], [Version]));"
            "INSERT INTO [Objects] VALUES ('{A}', 0, x'0102'), ('{A}', 1, x'03'), ('{B}', 0, "
            "NULL);");
        db = platform::makeCom<calivox::cObjDB>();
        db->setQueryTimeout(100);
        db->Connect(file);
        fingerprint = state();
    }
    // Every row and the schema, as text.
    std::string state() {
        auto check = platform::Database::open(file, platform::OpenMode::ReadOnly);
        if (!check)
            return "(cannot open: " + check.error().message + ")";
        std::string text;
        for (const char* sql : {"SELECT OID || '/' || Version || '/' || ifnull(hex(content), '-') "
                                "FROM Objects ORDER BY OID, Version",
                                "SELECT sql FROM sqlite_schema ORDER BY name"}) {
            auto rows = check->query(sql);
            if (!rows)
                return "(" + rows.error().message + ")";
            for (const auto& row : *rows)
                text += row[0].toText().valueOr("?") + ";";
        }
        return text;
    }
    std::string folder;
    std::string file;
    platform::ComPtr<calivox::cObjDB> db;
    std::string fingerprint;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Table table;
    const std::string sql(kyrfuzz::asText(data, size));
    try {
        (void)table.db->RunSQLQuery(sql);
    } catch (const platform::DispatchException&) {
        // Refused, stopped, or an error of the statement: nothing was changed.
    }
    FUZZ_CHECK(table.state() == table.fingerprint,
               kyrfuzz::escaped(sql) + " changed the store: " + table.state());
    return 0;
}
