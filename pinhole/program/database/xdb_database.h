// CXDBDatabase: the program's reader of the system configuration database. It opens an existing
// file, answers a request for every row of a table with a query whose rows it copies into memory
// (one variant per column, of the type the database layer gives the column's value), and shows
// database errors through its boxes. It also keeps the schema operations that go with it:
// create a database, table definitions, fields and their information.
//
// Usage:
//   CXDBDatabase db(boxes);
//   if (db.OpenDatabase(path, true))
//       if (const auto* rows = db.Select("Available Filterplacement", ""))
//           for (const auto& row : *rows) ... VariantToText(row[0]) ...
//   db.CloseDatabase();
//
// The rows belong to the object and stay valid until the next Select or its end. Names of
// tables and fields are checked before they go into SQL text (sql_names.h): only constants are
// passed, and no outside text ever becomes SQL. One thread.
#pragma once

#include <pinhole/program/database/dao_exception.h>
#include <pinhole/program/database/database_boxes.h>

#include <platform/automation/variant.h>
#include <platform/database/database.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

using XdbRow = std::vector<platform::Variant>;
using XdbRows = std::vector<XdbRow>;

// The variant of a value of the database layer: Null, BOOL, I4 (R8 beyond 32 bits), R8, DATE,
// BSTR, or an array of UI1.
platform::Variant VariantOfValue(const platform::Value& value);

// What GetTableInfo reads of a table.
struct XdbTableInfo {
    std::string name;
    std::int32_t fieldCount = 0;
    std::int64_t recordCount = 0;
};

// A table definition: the table as created or opened, and whether it is in the file yet.
struct XdbTableDef {
    platform::TableDef table;
    bool appended = false;
};

class CXDBDatabase {
public:
    explicit CXDBDatabase(IDatabaseBoxes& boxes = HeadlessDatabaseBoxes());
    virtual ~CXDBDatabase();
    CXDBDatabase(const CXDBDatabase&) = delete;
    CXDBDatabase& operator=(const CXDBDatabase&) = delete;

    // Opens an existing file (never creates one). A missing file (3024) is shown only with
    // reportMissing; every other failure always: "Couldn't open database:\n" and the
    // description.
    bool OpenDatabase(const std::filesystem::path& path, bool reportMissing);
    void CloseDatabase();
    bool IsOpen() const;

    // Every row of "Select <fields or *> From [<table>]". Null without an open database (the
    // rows of the query before stay), for a table or column text that is no plain name or
    // column list (no query runs), and after a failed query (shown by ShowDaoException; rows
    // read before the failure stay).
    const XdbRows* Select(std::string_view table, std::string_view fields);
    std::int32_t FieldCount() const { return m_nFieldCount; }
    const XdbRows& Rows() const { return m_rows; }

    // ---- schema operations ----
    // Closes the open database and creates an empty one at the path (an existing file is kept
    // unless `replace`), then opens it.
    bool CreateDatabase(const std::filesystem::path& path, bool replace);
    // Item not found means no; any other outcome yes.
    bool TableExists(std::string_view table);
    bool FieldExists(std::string_view table, std::string_view field);
    // A new definition, refused for a name in use; appended to the file with AppendTableDef.
    bool CreateTableDef(std::string_view table);
    bool OpenTableDef(std::string_view table);
    bool AppendTableDef();
    // Deletes an existing table.
    bool DeleteTableDef(std::string_view table);
    bool GetTableInfo(std::string_view table, bool report);
    // A field of the current table definition: added to the file when the definition is in it.
    bool CreateField(const platform::FieldInfo& field);
    bool GetFieldInfo(std::string_view field, bool report);
    bool DeleteField(std::string_view field);

    const XdbTableDef* TableDef() const { return m_pTableDef.get(); }
    const platform::FieldInfo* FieldInfo() const { return m_pFieldInfo.get(); }
    const XdbTableInfo* TableInfo() const { return m_pTableInfo.get(); }
    platform::Database* Database() { return m_pDatabase.get(); }

private:
    void ClearRows();
    // "<failure>" and the description, or "<memory failure>" for a memory exception.
    bool Report(const char* failure, const platform::Error& error);
    bool ReportMemory(const char* memoryFailure);

    IDatabaseBoxes& m_boxes;
    std::unique_ptr<platform::Database> m_pDatabase;
    std::unique_ptr<XdbTableDef> m_pTableDef;
    std::unique_ptr<platform::FieldInfo> m_pFieldInfo;
    std::unique_ptr<XdbTableInfo> m_pTableInfo;
    XdbRows m_rows;
    std::int32_t m_nFieldCount = 0;
};

} // namespace irisett
