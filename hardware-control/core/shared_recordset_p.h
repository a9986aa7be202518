// The one configuration-database recordset that all hardware objects of the process share.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Database;
}

// The database layer's field values and the automation layer's Variant cannot meet in one
// translation unit (both name a type platform::OleDate), so field values cross over here in a
// form of our own.
namespace mavik::internal {

struct FieldValue {
    enum class Kind { Null, YesNo, Long, Double, Date, Text, Binary };
    Kind kind = Kind::Null;
    std::int64_t integer = 0; // YesNo (-1/0), Long
    double real = 0.0;        // Double, Date (OLE date)
    std::string text;
    std::vector<std::uint8_t> bytes;
};

enum class EditMode { None, Edit, AddNew };

// Only one table is open at a time: every opening closes the previous recordset first. Used
// on the user-interface thread only (boot, shut-down, reboots), so it has no lock.
namespace shared_recordset {

// Opens `sql` as a dynaset; `textParam`, when given, is bound to its one `?`.
platform::Status Open(platform::Database& database, std::string_view sql,
                      const std::string* textParam);
void Close();
bool IsOpen();
// Open and standing on a record.
bool HasCurrentRecord();
std::int64_t RecordCount();
bool IsUpdatable();
EditMode CurrentEditMode();

platform::Status MoveFirst();
platform::Status MoveNext();
platform::Status Move(std::int64_t rows);
platform::Status AddNew();
platform::Status Edit();
platform::Status Update();
void CancelUpdate();
platform::Status DeleteRecord();
// Makes the row stored last the current one.
platform::Status MoveToLastModified();

platform::Expected<FieldValue> Read(std::string_view column);
platform::Status Write(std::string_view column, const FieldValue& value);

} // namespace shared_recordset
} // namespace mavik::internal
