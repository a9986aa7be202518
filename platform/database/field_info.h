// Descriptions of fields and tables, as enumerated from a database and as used to create them.
#pragma once

#include <platform/database/value.h>

#include <string>
#include <vector>

namespace platform {

struct FieldInfo {
    std::string name;
    ValueType type = ValueType::Text; // Null when the declared type is not one of ours
    int size = 0;                     // longest text in characters; 0 = no limit
    bool required = false;            // NOT NULL
};

struct TableDef {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<std::string> primaryKey; // field names; empty: the table has no primary key
};

} // namespace platform
