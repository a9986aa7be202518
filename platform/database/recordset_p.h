// Opening a recordset's implementation; used by Database.
#pragma once

#include <platform/base/result.h>
#include <platform/database/recordset.h>

#include <memory>
#include <span>
#include <string_view>

namespace platform::internal {

class Connection;

// Declared in recordset.h as the one way to make a Recordset:
// Expected<Recordset> openRecordset(connection, tableOrSql, type, params);

// True when the text is SQL rather than a table name.
bool looksLikeSql(std::string_view text);

// A table name as callers write it, with or without brackets.
std::string_view stripBrackets(std::string_view name);

} // namespace platform::internal
