// The configuration database reader and its schema operations.
#include <pinhole/program/database/xdb_database.h>

#include <pinhole/program/database/sql_names.h>

#include <platform/automation/safe_array.h>
#include <platform/base/answers.h>
#include <platform/database/jet_errors.h>

#include <platform/base/strings.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace irisett {

namespace {

// Reads tables of a configuration database into variant rows and edits its schema, showing
// failures through the box interface. Select checks the names, builds the query, and copies the
// recordset into one row store that the next Select reuses. The schema methods share a current
// table definition: CreateTableDef starts it in memory and AppendTableDef writes it, while
// OpenTableDef loads an existing one; from then on field changes go to the file first and to the
// definition second. Methods that report an engine error do so with a prefix naming the operation,
// and running out of memory has texts of its own.
constexpr const char* kOpenFailure = "Couldn't open database:\n";
constexpr const char* kOpenMemory = "Failed to open database\nMemory exception thrown.";

// Gives a refused name the same error form as an engine failure, so it can go through Report like
// the others.
platform::Error NameError(std::string_view name) {
    return platform::jetError(platform::kJetSyntaxError,
                              "\"" + std::string(name) + "\" is no name of a table or field");
}

} // namespace

// Maps the stored type to the matching variant type; the row cells Select returns come from here.
platform::Variant VariantOfValue(const platform::Value& value) {
    switch (value.type()) {
    case platform::ValueType::Null:
        return platform::Variant::null();
    case platform::ValueType::YesNo:
        return platform::Variant(value.rawInteger() != 0);
    case platform::ValueType::Long: {
        const std::int64_t v = value.rawInteger();
        // Stored integers are 64 bits wide, the variant's integer 32. 2147483647 stays an integer,
        // while 2147483648 becomes a double, which holds whole numbers exactly up to 2^53.
        if (v >= INT32_MIN && v <= INT32_MAX)
            return platform::Variant(static_cast<std::int32_t>(v));
        return platform::Variant(static_cast<double>(v));
    }
    case platform::ValueType::Double:
        return platform::Variant(value.rawReal());
    case platform::ValueType::Date:
        return platform::Variant::fromDate(value.rawReal());
    case platform::ValueType::Text:
        return platform::Variant(std::string_view(value.rawText()));
    case platform::ValueType::Binary:
        return platform::Variant(platform::SafeArray::fromBytes(value.rawBinary()));
    }
    return platform::Variant();
}

CXDBDatabase::CXDBDatabase(IDatabaseBoxes& boxes) : m_boxes(boxes) {}

CXDBDatabase::~CXDBDatabase() {
    CloseDatabase();
    ClearRows();
}

// The result is always false, so a caller can show the error and fail in one return statement.
bool CXDBDatabase::Report(const char* failure, const platform::Error& error) {
    m_boxes.Show(std::string(failure) + error.message, platform::MB_OK);
    return false;
}

bool CXDBDatabase::ReportMemory(const char* memoryFailure) {
    m_boxes.Show(memoryFailure, platform::MB_OK);
    return false;
}

// Closes the current database before trying the new one, so after a failure none is open. The rows
// of the last Select are left alone.
bool CXDBDatabase::OpenDatabase(const std::filesystem::path& path, bool reportMissing) {
    CloseDatabase();
    try {
        // The layer opens existing files only: a wrong path never becomes an empty database.
        auto opened = platform::Database::open(path, platform::OpenMode::ReadWrite);
        if (!opened) {
            // A missing folder is a missing file too.
            const bool missing = opened.error().code == platform::kJetFileNotFound ||
                                 opened.error().code == platform::kJetPathNotFound;
            // With reportMissing false, only the two not-found codes stay silent; a file that is
            // no database is still shown.
            if (!missing || reportMissing)
                Report(kOpenFailure, opened.error());
            return false;
        }
        m_pDatabase = std::make_unique<platform::Database>(std::move(*opened));
        return true;
    } catch (const std::bad_alloc&) {
        m_pDatabase.reset();
        return ReportMemory(kOpenMemory);
    }
}

// Does nothing when there is no database, so it can be called repeatedly, as the open and create
// methods and the destructor do.
void CXDBDatabase::CloseDatabase() {
    if (!m_pDatabase)
        return;
    if (m_pDatabase->isOpen())
        m_pDatabase->close();
    m_pDatabase.reset();
}

bool CXDBDatabase::IsOpen() const {
    return m_pDatabase != nullptr && m_pDatabase->isOpen();
}

void CXDBDatabase::ClearRows() {
    m_rows.clear();
}

// The returned pointer is to m_rows and its contents last until the next Select. Null has several
// meanings: a closed database or a refused name leaves the old rows and shows nothing, a refused
// query empties them and shows a box, and a failure while reading shows a box and keeps what was
// read so far.
const XdbRows* CXDBDatabase::Select(std::string_view table, std::string_view fields) {
    if (!IsOpen())
        return nullptr;
    // Table and column names cannot be bound as parameters, so they are checked before they are
    // joined into the SQL text. An empty column list skips its check because it stands for all
    // columns.
    if (!IsPlainName(table) || (!fields.empty() && !IsColumnList(fields)))
        return nullptr;
    const std::string sql =
        "Select " + std::string(fields.empty() ? "*" : fields) + " From " + Bracketed(table);
    auto recordset = m_pDatabase->openRecordset(sql, platform::RecordsetType::Snapshot);
    if (!recordset) {
        ClearRows();
        ShowDaoException(DaoException::From(recordset.error()), m_boxes);
        return nullptr;
    }
    m_nFieldCount = recordset->fieldCount();
    // A negative count is raised to 0 first; cast to an unsigned size it would ask for an enormous
    // reservation.
    m_rows.reserve(static_cast<std::size_t>(std::max<std::int64_t>(recordset->recordCount(), 0)));
    std::size_t filled = 0;
    while (!recordset->eof()) {
        // The rows of the query before give their room to this one's.
        if (filled == m_rows.size())
            m_rows.emplace_back();
        // The reference holds for this round only, since a later emplace_back may move the rows.
        // Clearing keeps the row's capacity, so a reused row usually needs no new memory.
        XdbRow& row = m_rows[filled++];
        row.clear();
        row.reserve(static_cast<std::size_t>(m_nFieldCount));
        for (int column = 0; column < m_nFieldCount; ++column) {
            auto value = recordset->value(column);
            if (!value) {
                // Cuts off rows left from the query before. The last row kept is incomplete: it
                // ends before the column that failed.
                m_rows.resize(filled);
                ShowDaoException(DaoException::From(value.error()), m_boxes);
                return nullptr;
            }
            row.push_back(VariantOfValue(*value));
        }
        if (platform::Status moved = recordset->moveNext(); !moved) {
            // Here the last row is complete, because the failure came only on moving past it.
            m_rows.resize(filled);
            ShowDaoException(DaoException::From(moved.error()), m_boxes);
            return nullptr;
        }
    }
    // Drops the surplus of a longer earlier result: after five rows, a query of two fills the
    // first two and cuts the other three.
    m_rows.resize(filled);
    recordset->close();
    return &m_rows;
}

// The old database is closed before the file is written, which matters when path names the very
// file that was open. Without replace, an existing file makes the creation fail with a box. On any
// failure no database is open afterwards.
bool CXDBDatabase::CreateDatabase(const std::filesystem::path& path, bool replace) {
    CloseDatabase();
    try {
        // A file of no tables still needs its first page written to be a database.
        const platform::Status created = platform::Database::create(
            path, "PRAGMA user_version = 1",
            replace ? platform::ReplaceExisting::Yes : platform::ReplaceExisting::No);
        if (!created)
            return Report("Couldn't create database:\n", created.error());
        // Creating only writes the file; it is opened separately to become the current database.
        auto opened = platform::Database::open(path, platform::OpenMode::ReadWrite);
        if (!opened)
            return Report("Couldn't create database:\n", opened.error());
        m_pDatabase = std::make_unique<platform::Database>(std::move(*opened));
        return true;
    } catch (const std::bad_alloc&) {
        return ReportMemory("Failed to create database\nMemory exception thrown.");
    }
}

// Only the two not-found codes mean that the table is absent. Any other error counts as existing,
// so CreateTableDef then refuses the name. A closed database gives false.
bool CXDBDatabase::TableExists(std::string_view table) {
    if (!IsOpen())
        return false;
    auto fields = m_pDatabase->fields(table);
    // No such table is the layer's 3078; the engine's "item not found" is 3265.
    return fields.ok() || (fields.error().code != platform::kJetItemNotFound &&
                           fields.error().code != platform::kJetNoSuchTable);
}

// Reads the fields from the file and not from the current definition, so a field of a table not
// yet appended is not found. Errors are judged as in TableExists.
bool CXDBDatabase::FieldExists(std::string_view table, std::string_view field) {
    if (!IsOpen())
        return false;
    auto fields = m_pDatabase->fields(table);
    if (!fields)
        return fields.error().code != platform::kJetItemNotFound &&
               fields.error().code != platform::kJetNoSuchTable;
    for (const platform::FieldInfo& info : *fields)
        if (platform::equalsNoCase(info.name, field))
            return true;
    return false;
}

// Starts a definition in memory and drops the one held before, appended or not. A refusal leaves
// the earlier one in place. This also works with no database open, since TableExists is then
// false; AppendTableDef is the step that needs one.
bool CXDBDatabase::CreateTableDef(std::string_view table) {
    try {
        if (!IsPlainName(table))
            return Report("Couldn't create tabledef:\n", NameError(table));
        if (TableExists(table)) {
            m_boxes.Show("A table by that name already exists.", platform::MB_OK);
            return false;
        }
        m_pTableDef = std::make_unique<XdbTableDef>();
        m_pTableDef->table.name = std::string(table);
        return true;
    } catch (const std::bad_alloc&) {
        return ReportMemory("Failed to create tabledef\nMemory exception thrown.");
    }
}

bool CXDBDatabase::OpenTableDef(std::string_view table) {
    try {
        if (!IsOpen())
            return Report("Couldn't open tabledef:\n",
                          platform::jetError(platform::kJetObjectClosed, "no database is open"));
        auto fields = m_pDatabase->fields(table);
        if (!fields)
            return Report("Couldn't open tabledef:\n", fields.error());
        // Built only after the fields were read, so a failed lookup keeps the previous definition.
        m_pTableDef = std::make_unique<XdbTableDef>();
        m_pTableDef->table.name = std::string(table);
        m_pTableDef->table.fields = std::move(*fields);
        // Marks the table as present in the file, which makes CreateField and DeleteField alter it
        // directly and AppendTableDef refuse it.
        m_pTableDef->appended = true;
        return true;
    } catch (const std::bad_alloc&) {
        return ReportMemory("Failed to open tabledef\nMemory exception thrown.");
    }
}

bool CXDBDatabase::AppendTableDef() {
    try {
        // Each definition can be appended once; a second call is reported as an invalid operation.
        if (!IsOpen() || !m_pTableDef || m_pTableDef->appended)
            return Report("Couldn't append TableDef:\n",
                          platform::jetError(platform::kJetInvalidOperation,
                                             "no new table definition to append"));
        const platform::Status created = m_pDatabase->createTable(m_pTableDef->table);
        if (!created)
            return Report("Couldn't append TableDef:\n", created.error());
        // Set only after the table was created, so a failed append leaves the definition new and
        // it can be tried again.
        m_pTableDef->appended = true;
        return true;
    } catch (const std::bad_alloc&) {
        return ReportMemory("Failed to append tabledef\nMemory exception thrown.");
    }
}

// A closed database, a refused name and an absent table return false without a box; only a DROP
// that fails is shown.
bool CXDBDatabase::DeleteTableDef(std::string_view table) {
    try {
        if (!IsOpen() || !IsPlainName(table) || !TableExists(table))
            return false;
        auto dropped = m_pDatabase->execute("DROP TABLE " + Bracketed(table));
        if (!dropped)
            return Report("Couldn't delete the table:\n", dropped.error());
        // A definition of the dropped table must go too, or later field changes would be aimed at
        // a table that is gone.
        if (m_pTableDef && platform::equalsNoCase(m_pTableDef->table.name, table))
            m_pTableDef.reset();
        return true;
    } catch (const std::bad_alloc&) {
        return ReportMemory("Failed to delete the table\nMemory exception thrown.");
    }
}

bool CXDBDatabase::GetTableInfo(std::string_view table, bool report) {
    try {
        if (!IsOpen() || !IsPlainName(table))
            return report ? Report("Couldn't get information on table:\n", NameError(table))
                          : false;
        auto fields = m_pDatabase->fields(table);
        if (!fields)
            return report ? Report("Couldn't get information on table:\n", fields.error()) : false;
        auto count = m_pDatabase->query("SELECT COUNT(*) FROM " + Bracketed(table));
        if (!count)
            return report ? Report("Couldn't get information on table:\n", count.error()) : false;
        // Filled separately and moved in at the end, so a failure on the way leaves the previous
        // table information as it was.
        auto info = std::make_unique<XdbTableInfo>();
        info->name = std::string(table);
        info->fieldCount = static_cast<std::int32_t>(fields->size());
        // The first cell of the first row is the count; a result without rows or cells is taken as
        // 0.
        info->recordCount =
            count->empty() || count->front().empty() ? 0 : count->front().front().rawInteger();
        m_pTableInfo = std::move(info);
        return true;
    } catch (const std::bad_alloc&) {
        return report ? ReportMemory("Failed to get info on table\nMemory exception thrown.")
                      : false;
    }
}

// Adds to the current definition, so CreateTableDef or OpenTableDef must come first. For a new
// definition the field is only remembered until AppendTableDef; for an appended one the table in
// the file is altered at once.
bool CXDBDatabase::CreateField(const platform::FieldInfo& field) {
    try {
        if (!m_pTableDef || !IsPlainName(field.name))
            return Report("Couldn't create field:\n", NameError(field.name));
        for (const platform::FieldInfo& existing : m_pTableDef->table.fields)
            if (platform::equalsNoCase(existing.name, field.name)) {
                m_boxes.Show("A field by that name already exists.", platform::MB_OK);
                return false;
            }
        if (m_pTableDef->appended) {
            if (!IsOpen())
                return false;
            const platform::Status created =
                m_pDatabase->createField(m_pTableDef->table.name, field);
            if (!created)
                return Report("Couldn't create field:\n", created.error());
        }
        // Comes after the file has accepted the field, so a failed change leaves definition and
        // table in agreement.
        m_pTableDef->table.fields.push_back(field);
        return true;
    } catch (const std::bad_alloc&) {
        return ReportMemory("Failed to create field\nMemory exception thrown.");
    }
}

// Searches the current definition only, never the file; with no definition the field counts as not
// found.
bool CXDBDatabase::GetFieldInfo(std::string_view field, bool report) {
    try {
        if (m_pTableDef)
            for (const platform::FieldInfo& existing : m_pTableDef->table.fields)
                if (platform::equalsNoCase(existing.name, field)) {
                    // A copy, so the information stays valid when the definition's field list
                    // later changes or is dropped.
                    m_pFieldInfo = std::make_unique<platform::FieldInfo>(existing);
                    return true;
                }
        return report ? Report("Couldn't get information on field:\n",
                               platform::jetError(platform::kJetItemNotFound,
                                                  "no field \"" + std::string(field) + "\""))
                      : false;
    } catch (const std::bad_alloc&) {
        return report ? ReportMemory("Failed to get info on field\nMemory exception thrown.")
                      : false;
    }
}

bool CXDBDatabase::DeleteField(std::string_view field) {
    try {
        if (!m_pTableDef || !IsPlainName(field))
            return Report("Couldn't delete the field:\n", NameError(field));
        auto& fields = m_pTableDef->table.fields;
        // The iterator found here is used for the erase at the end, so nothing in between may
        // change the field list.
        const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) {
            return platform::equalsNoCase(f.name, field);
        });
        if (it == fields.end())
            return Report("Couldn't delete the field:\n",
                          platform::jetError(platform::kJetItemNotFound,
                                             "no field \"" + std::string(field) + "\""));
        // A field of a definition not yet appended exists only in memory, so no SQL is run for it.
        if (m_pTableDef->appended) {
            if (!IsOpen())
                return false;
            auto dropped =
                m_pDatabase->execute("ALTER TABLE " + Bracketed(m_pTableDef->table.name) +
                                     " DROP COLUMN " + Bracketed(field));
            if (!dropped)
                return Report("Couldn't delete the field:\n", dropped.error());
        }
        // Last, so that a failed DROP COLUMN keeps the field in the definition as it is in the
        // file.
        fields.erase(it);
        return true;
    } catch (const std::bad_alloc&) {
        return ReportMemory("Failed to delete the field\nMemory exception thrown.");
    }
}

} // namespace irisett
