// The type-name tables.
#include <pinhole/program/database/dao_names.h>

#include <utility>

namespace irisett {

namespace {

// Translates type codes into display names by a linear search of two constant tables. The names
// are views of string literals, so a result stays valid for the whole run.
struct Named {
    std::int32_t code;
    std::string_view name;
};

constexpr Named kFieldTypes[] = {
    {1, "Bool"},   {2, "Byte"}, {3, "Integer"}, {4, "Long"},         {5, "Currency"}, {6, "Single"},
    {7, "Double"}, {8, "Date"}, {10, "Text"},   {11, "Long Binary"}, {12, "Memo"},    {15, "GUID"}};

// A code is matched whole, not as flags: 48 is Update, not Crosstab and Delete together.
constexpr Named kQueryTypes[] = {{0, "Select"},    {16, "Crosstab"},        {32, "Delete"},
                                 {48, "Update"},   {64, "Append"},          {80, "MakeTable"},
                                 {96, "DDL"},      {112, "SQLPassThrough"}, {128, "Set Operation"},
                                 {144, "SPTBulk"}, {240, "Action"}};

template <std::size_t N>
std::string_view Lookup(const Named (&table)[N], std::int32_t code) {
    for (const Named& entry : table)
        if (entry.code == code)
            return entry.name;
    // Gaps in a table end here too, such as field type 9.
    return "Unknown";
}

} // namespace

std::string_view FieldTypeName(std::int32_t code) {
    return Lookup(kFieldTypes, code);
}

std::string_view QueryTypeName(std::int32_t code) {
    return Lookup(kQueryTypes, code);
}

} // namespace irisett
