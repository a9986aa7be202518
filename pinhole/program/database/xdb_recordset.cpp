// The cached recordset of parameter lists.
#include <pinhole/program/database/xdb_recordset.h>

#include <pinhole/program/database/dao_exception.h>
#include <pinhole/program/database/sql_names.h>

#include <platform/base/answers.h>
#include <platform/base/strings.h>

namespace irisett {

namespace {

// Builds parameterised SELECT, INSERT and UPDATE statements and keeps the selected rows in memory
// behind a movable position. The Add methods check names and fill lists, from which Open makes the
// SQL; the bound values must follow the order of the question marks that Filter and Placeholders
// write, so a count of 3 gives "?, ?, ?". Open also reads each row's rowid into a list parallel to
// the rows, which lets Update address the edited record. SetValue works only between AddNew or
// Edit and the Update or CancelUpdate that ends it.
std::string Placeholders(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += i == 0 ? "?" : ", ?";
    return text;
}

} // namespace

// Both references are kept, so the database and the boxes must outlive the recordset.
CXDBRecordSet::CXDBRecordSet(platform::Database& database, IDatabaseBoxes& boxes)
    : m_database(database), m_boxes(boxes) {}

bool CXDBRecordSet::AddOutputField(std::string_view field) {
    if (!IsPlainName(field))
        return false;
    m_output.emplace_back(field);
    return true;
}

bool CXDBRecordSet::AddParameter(std::string_view field, std::string_view op,
                                 std::vector<platform::Value> values) {
    // The value count has to match the question marks Filter writes for the operator. Operators
    // are compared exactly, so a lower-case "in" is refused.
    const bool counted = (op == "=" && values.size() == 1) || (op == "IN" && !values.empty()) ||
                         (op == "BETWEEN" && values.size() == 2);
    if (!IsPlainName(field) || !counted)
        return false;
    m_parameters.push_back({std::string(field), std::string(op), std::move(values)});
    return true;
}

bool CXDBRecordSet::AddSort(std::string_view field, bool ascending) {
    if (!IsPlainName(field))
        return false;
    m_sort.emplace_back(std::string(field), ascending);
    return true;
}

std::string CXDBRecordSet::Filter() const {
    std::string filter;
    for (const Parameter& p : m_parameters) {
        if (!filter.empty())
            filter += " AND ";
        filter += Bracketed(p.field);
        // AddParameter admits three operators only, so the last branch is always BETWEEN with its
        // two values.
        if (p.op == "=")
            filter += " = ?";
        else if (p.op == "IN")
            filter += " IN (" + Placeholders(p.values.size()) + ")";
        else
            filter += " BETWEEN ? AND ?";
    }
    return filter;
}

std::string CXDBRecordSet::SortClause() const {
    std::string sort;
    for (const auto& [field, ascending] : m_sort)
        sort += Bracketed(field) + (ascending ? " ASC, " : " DESC, ");
    // Each term ends in a comma and a blank, and those two characters are cut off. Without the
    // check an empty list would make size() - 2 wrap to a huge length.
    if (!sort.empty())
        sort.resize(sort.size() - 2);
    return sort;
}

bool CXDBRecordSet::Open(std::string_view table) {
    // The old result goes before the name is checked, so a refused name or a failed query leaves
    // no rows, and IsEOF and IsBOF are both true.
    m_rows.clear();
    m_rowids.clear();
    m_fields.clear();
    m_position = -1;
    if (!IsPlainName(table))
        return false;
    m_table = std::string(table);
    std::string columns;
    for (const std::string& field : m_output)
        columns += ", " + Bracketed(field);
    // The rowid is always column 0, ahead of the output fields, or of every column when none were
    // added.
    std::string sql = "SELECT rowid" + (columns.empty() ? std::string(", *") : columns) + " FROM " +
                      Bracketed(table);
    const std::string filter = Filter();
    if (!filter.empty())
        sql += " WHERE " + filter;
    const std::string sort = SortClause();
    if (!sort.empty())
        sql += " ORDER BY " + sort;
    // Values are flattened in the order Filter walks the parameters: an "=" with one value
    // followed by an "IN" with two gives three entries for its three question marks.
    std::vector<platform::Value> params;
    for (const Parameter& p : m_parameters)
        params.insert(params.end(), p.values.begin(), p.values.end());
    auto recordset = m_database.openRecordset(sql, platform::RecordsetType::Snapshot, params);
    if (!recordset) {
        ShowDaoException(DaoException::From(recordset.error()), m_boxes);
        return false;
    }
    // Starting at 1 hides the rowid, so GetValue(0) is the first output field. The names are taken
    // even when no row matches.
    for (int i = 1; i < recordset->fieldCount(); ++i)
        m_fields.push_back(recordset->fieldName(i));
    for (; !recordset->eof(); (void)recordset->moveNext()) {
        auto rowid = recordset->value(0);
        std::vector<platform::Value> row;
        for (int i = 1; i < recordset->fieldCount(); ++i) {
            // A value that can't be read becomes Null instead of being left out, which keeps every
            // row as long as m_fields; GetValue relies on that length.
            auto value = recordset->value(i);
            row.push_back(value ? std::move(*value) : platform::Value());
        }
        // An entry is added even without a usable rowid, as -1, so that m_rowids and m_rows share
        // one index.
        m_rowids.push_back(rowid && !rowid->isNull() ? rowid->rawInteger() : -1);
        m_rows.push_back(std::move(row));
    }
    recordset->close();
    m_position = m_rows.empty() ? -1 : 0;
    return true;
}

bool CXDBRecordSet::IsEOF() const {
    return m_rows.empty() || m_position >= static_cast<std::int64_t>(m_rows.size());
}

bool CXDBRecordSet::IsBOF() const {
    return m_rows.empty() || m_position < 0;
}

void CXDBRecordSet::MoveFirst() {
    m_position = m_rows.empty() ? -1 : 0;
}

void CXDBRecordSet::MoveNext() {
    // The position stops one past the last row: with 3 rows it goes from 2 to 3 and stays there.
    // MovePrev then returns to row 2.
    if (m_position < static_cast<std::int64_t>(m_rows.size()))
        ++m_position;
}

void CXDBRecordSet::MovePrev() {
    // Stops at -1, the position before the first row, from which MoveNext reaches row 0.
    if (m_position >= 0)
        --m_position;
}

void CXDBRecordSet::MoveLast() {
    m_position = static_cast<std::int64_t>(m_rows.size()) - 1;
}

platform::Value CXDBRecordSet::GetValue(std::int32_t column) const {
    // These checks bring position and column into range before the casts to an unsigned index,
    // where -1 would become a huge number.
    if (IsEOF() || IsBOF() || column < 0 || column >= GetFieldCount())
        return {};
    return m_rows[static_cast<std::size_t>(m_position)][static_cast<std::size_t>(column)];
}

bool CXDBRecordSet::AddNew() {
    if (m_edit != Pending::None) {
        m_boxes.Show(kAddNewZombieText, platform::MB_OK);
        return false;
    }
    m_edit = Pending::AddNew;
    m_changes.clear();
    return true;
}

bool CXDBRecordSet::Edit() {
    if (m_edit != Pending::None) {
        m_boxes.Show(kEditZombieText, platform::MB_OK);
        return false;
    }
    // Unlike AddNew, Edit needs a current record, since Update takes the rowid and the cached row
    // from it.
    if (IsEOF() || IsBOF())
        return false;
    m_edit = Pending::Edit;
    m_changes.clear();
    return true;
}

bool CXDBRecordSet::SetValue(std::string_view field, platform::Value value) {
    if (m_edit == Pending::None || !IsPlainName(field))
        return false;
    // Names are matched without regard to case, so setting a field twice replaces its value and
    // the column appears once in the statement.
    for (auto& [name, changed] : m_changes)
        if (platform::equalsNoCase(name, field)) {
            changed = std::move(value);
            return true;
        }
    m_changes.emplace_back(std::string(field), std::move(value));
    return true;
}

// Writes the gathered changes in one statement. A new record is not added to the cached rows; it
// takes another Open to read it.
bool CXDBRecordSet::Update() {
    if (m_edit == Pending::None)
        return false;
    std::vector<platform::Value> params;
    std::string sql;
    if (m_edit == Pending::AddNew) {
        std::string names;
        for (const auto& [name, value] : m_changes) {
            names += (names.empty() ? "" : ", ") + Bracketed(name);
            params.push_back(value);
        }
        // SQL has no empty column list, so a new record without any values is inserted with
        // DEFAULT VALUES.
        sql = m_changes.empty() ? "INSERT INTO " + Bracketed(m_table) + " DEFAULT VALUES"
                                : "INSERT INTO " + Bracketed(m_table) + " (" + names +
                                      ") VALUES (" + Placeholders(params.size()) + ")";
    } else {
        // An UPDATE without a SET list is no valid SQL, so an edit without changes ends here as a
        // success.
        if (m_changes.empty()) {
            m_edit = Pending::None;
            return true;
        }
        std::string sets;
        for (const auto& [name, value] : m_changes) {
            sets += (sets.empty() ? "" : ", ") + Bracketed(name) + " = ?";
            params.push_back(value);
        }
        // The rowid goes last because its question mark stands in the WHERE clause, after those of
        // SET: two changed fields give three parameters.
        params.push_back(
            platform::Value::fromInteger(m_rowids[static_cast<std::size_t>(m_position)]));
        sql = "UPDATE " + Bracketed(m_table) + " SET " + sets + " WHERE rowid = ?";
    }
    auto written = m_database.execute(sql, params);
    // After a failed write the edit stays pending with its changes, so the caller can repeat
    // Update or drop it with CancelUpdate.
    if (!written) {
        ShowDaoException(DaoException::From(written.error()), m_boxes);
        return false;
    }
    // The cached record shows what was written.
    if (m_edit == Pending::Edit)
        for (const auto& [name, value] : m_changes)
            for (std::size_t i = 0; i < m_fields.size(); ++i)
                if (platform::equalsNoCase(m_fields[i], name))
                    m_rows[static_cast<std::size_t>(m_position)][i] = value;
    m_edit = Pending::None;
    m_changes.clear();
    return true;
}

// The cached rows need no restoring, because SetValue touches only m_changes.
void CXDBRecordSet::CancelUpdate() {
    m_edit = Pending::None;
    m_changes.clear();
}

} // namespace irisett
