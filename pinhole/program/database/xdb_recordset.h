// CXDBRecordSet: a query of one table made from lists of output fields, parameters and sort
// fields, read whole into memory and moved over there. The parameters' values are bound, never
// written into the SQL text; field and table names are checked (sql_names.h).
//
// Usage:
//   CXDBRecordSet rs(db);
//   rs.AddOutputField("Position");
//   rs.AddParameter("ID Available", "IN", {"HT", "NT1"});
//   rs.AddSort("Position", false);
//   if (rs.Open("Available FilterPlacement"))
//       for (; !rs.IsEOF(); rs.MoveNext()) ... rs.GetValue(0) ...
//
// Edits: AddNew or Edit starts one, SetValue fills it, Update writes it to the table (by the
// record's rowid for Edit), CancelUpdate drops it. A second AddNew or Edit while one is pending is
// refused with its box. One thread.
#pragma once

#include <pinhole/program/database/database_boxes.h>

#include <platform/database/database.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace irisett {

inline constexpr const char* kAddNewZombieText = "AddNew was called while in ZOMBIE state.";
inline constexpr const char* kEditZombieText = "Edit was called while in ZOMBIE state.";

class CXDBRecordSet {
public:
    explicit CXDBRecordSet(platform::Database& database,
                           IDatabaseBoxes& boxes = HeadlessDatabaseBoxes());

    // False for a name that is no plain name (nothing is added).
    bool AddOutputField(std::string_view field);
    // Operators "=" (one value), "IN" (one or more), "BETWEEN" (two); false otherwise.
    bool AddParameter(std::string_view field, std::string_view op,
                      std::vector<platform::Value> values);
    bool AddSort(std::string_view field, bool ascending);
    // "[a] = ? AND [b] IN (?, ?)" and "[a] ASC, [b] DESC" of the lists.
    std::string Filter() const;
    std::string SortClause() const;

    // Reads every matching row; false (and the box) when the query fails.
    bool Open(std::string_view table);
    std::int64_t GetRecordCount() const { return static_cast<std::int64_t>(m_rows.size()); }
    std::int32_t GetFieldCount() const { return static_cast<std::int32_t>(m_fields.size()); }
    const std::vector<std::string>& FieldNames() const { return m_fields; }
    bool IsEOF() const;
    bool IsBOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrev();
    void MoveLast();
    // The current record's value of the column (Null without a current record).
    platform::Value GetValue(std::int32_t column) const;

    bool AddNew();
    bool Edit();
    bool SetValue(std::string_view field, platform::Value value);
    bool Update();
    void CancelUpdate();
    bool IsEditPending() const { return m_edit != Pending::None; }

private:
    struct Parameter {
        std::string field;
        std::string op;
        std::vector<platform::Value> values;
    };
    enum class Pending { None, AddNew, Edit };

    platform::Database& m_database;
    IDatabaseBoxes& m_boxes;
    std::string m_table;
    std::vector<std::string> m_output;
    std::vector<Parameter> m_parameters;
    std::vector<std::pair<std::string, bool>> m_sort;
    std::vector<std::string> m_fields;
    std::vector<std::int64_t> m_rowids;
    std::vector<std::vector<platform::Value>> m_rows;
    std::int64_t m_position = -1;
    Pending m_edit = Pending::None;
    std::vector<std::pair<std::string, platform::Value>> m_changes;
};

} // namespace irisett
