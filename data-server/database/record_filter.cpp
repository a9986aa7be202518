// The record filters' fields, values and statements.
#include <data-server/database/record_filter.h>

#include <data-server/core/text_table.h>
#include <data-server/database/database_texts.h>

#include <platform/base/cformat.h>
#include <platform/base/oledate.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace ostra {

namespace {

namespace Text = DatabaseStringId;
using K = FilterValueKind;

constexpr RecordFilterField kFields[] = {
    {Text::kFieldName, "RecordingName", K::kText, Text::kValueText},
    {Text::kFieldDescription, "Description", K::kText, Text::kValueText},
    {Text::kFieldUser, "User", K::kText, Text::kValueText},
    {Text::kFieldScanMode, "ScanMode", K::kText, Text::kValueText},
    {Text::kFieldDateTime, "Sample0Time", K::kDate, Text::kValueDateTime},
    {Text::kFieldPlanes, "PlanesPerStack", K::kInteger, Text::kValueNumber},
    {Text::kFieldLines, "LinesPerPlane", K::kInteger, Text::kValueNumber},
    {Text::kFieldSamples, "SamplesPerLine", K::kInteger, Text::kValueNumber},
    {Text::kFieldZStep, "SpacingPlane", K::kReal, Text::kValueNumber},
    {Text::kFieldTimeseries, "Timeseries", K::kBoolean, Text::kValueBoolean},
    {Text::kFieldNotes, nullptr, K::kMemo, Text::kValueMemo},
    {Text::kField12Bit, nullptr, K::kBoolean, Text::kValueBoolean},
    {Text::kFieldNumberChannels, nullptr, K::kChannelCount, Text::kValueChannelCount},
};

constexpr double kLargestCount = 1e6;
constexpr double kLargestReal = 1e8;

void Say(std::string* why, const char* text) {
    if (why)
        *why = text;
}

// "mm/dd/yy hh:mm:ss", "mm/dd/yyyy hh:mm:ss" or the date alone.
std::optional<double> ReadDateTime(const char* text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    const int fields = std::sscanf(text, " %2d/%2d/%4d%n %2d:%2d:%2d%n", &month, &day, &year, &used,
                                   &hour, &minute, &second, &used);
    if ((fields != 3 && fields != 6) || used <= 0)
        return std::nullopt;
    for (const char* rest = text + used; *rest; ++rest)
        if (!std::isspace(static_cast<unsigned char>(*rest)))
            return std::nullopt;
    const char* slash = std::strrchr(text, '/');
    const std::size_t yearDigits = std::strspn(slash + 1, "0123456789");
    if (yearDigits == 2)
        year += year < 30 ? 2000 : 1900;
    else if (yearDigits != 4)
        return std::nullopt;
    const platform::CalendarTime time{year, month, day, hour, minute, second, 0};
    if (!platform::isValidCalendarTime(time))
        return std::nullopt;
    return platform::oleDateFromCalendar(time);
}

bool SameText(const char* a, const char* b) {
    return ::strcasecmp(a ? a : "", b ? b : "") == 0;
}

bool HasWildcard(const std::string& value) {
    return value.find_first_of("*?") != std::string::npos;
}

// Jet's wildcards as a LIKE pattern with "\" as its escape character.
std::string LikePattern(const std::string& value) {
    std::string pattern;
    for (const char c : value) {
        if (c == '*')
            pattern += '%';
        else if (c == '?')
            pattern += '_';
        else {
            if (c == '%' || c == '_' || c == '\\')
                pattern += '\\';
            pattern += c;
        }
    }
    return pattern;
}

const char* FixedOperator(const char* text) {
    for (const char* op : kFilterOperators)
        if (text && std::strcmp(text, op) == 0)
            return op;
    return nullptr;
}

const char* Cell(const CTextTable& table, std::int32_t row, std::int32_t column) {
    const char* cell = table.GetCell(row, column);
    return cell ? cell : "";
}

bool Fail(RecordFilterError* error, std::int32_t condition, std::string reason) {
    if (error) {
        error->condition = condition;
        error->reason = std::move(reason);
    }
    return false;
}

} // namespace

std::span<const RecordFilterField> RecordFilterFields() {
    return kFields;
}

std::optional<std::size_t> FindRecordFilterField(const char* displayText) {
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        if (SameText(displayText, DatabaseText(kFields[i].textId)))
            return i;
    return std::nullopt;
}

std::optional<platform::Value> ReadFilterValue(FilterValueKind kind, const char* text,
                                               std::string* why) {
    const std::string value = text ? text : "";
    switch (kind) {
    case K::kText:
    case K::kMemo:
        return platform::Value(value);
    case K::kDate:
        if (const auto date = ReadDateTime(value.c_str()))
            return platform::Value::date(*date);
        Say(why, "the value is not a date and time \"mm/dd/yy hh:mm:ss\"");
        return std::nullopt;
    case K::kInteger:
    case K::kChannelCount: {
        const double largest = kind == K::kInteger ? kLargestCount : 8.0;
        const auto number = platform::parseInt32(value);
        if (number && *number >= 1 && *number <= largest)
            return platform::Value(*number);
        Say(why, kind == K::kInteger ? "the value is not a whole number in 1 ... 1000000"
                                     : "the value is not a whole number in 1 ... 8");
        return std::nullopt;
    }
    case K::kReal: {
        const auto number = platform::parseDouble(value);
        if (number && *number >= 0.0 && *number <= kLargestReal)
            return platform::Value(*number);
        Say(why, "the value is not a number in 0 ... 100000000");
        return std::nullopt;
    }
    case K::kBoolean: {
        const std::size_t at = value.find_first_of("YyNn");
        if (at != std::string::npos)
            return platform::Value::yesNo(value[at] == 'Y' || value[at] == 'y');
        Say(why, "the value is not \"Yes\" or \"No\"");
        return std::nullopt;
    }
    }
    return std::nullopt;
}

bool FilterValuePasses(std::size_t fieldIndex, const char* text) {
    if (fieldIndex >= std::size(kFields))
        return false;
    const FilterValueKind kind = kFields[fieldIndex].kind;
    if (kind == K::kText || kind == K::kDate || kind == K::kMemo)
        return true;
    return ReadFilterValue(kind, text).has_value();
}

bool BuildRecordFilterStatement(RecordFilterStatement& out, const CTextTable* conditions,
                                RecordFilterError* error) {
    out.sql = kAllRecordsStatement;
    out.values.clear();
    if (!conditions || conditions->GetColumnCount() == 0)
        return true;
    try {
        std::string sql = std::string(kAllRecordsStatement) + " WHERE ";
        std::vector<platform::Value> values;
        for (std::int32_t i = 0, n = conditions->GetColumnCount(); i < n; ++i) {
            using namespace RecordFilterRow;
            if (i > 0) {
                const char* conjunction = Cell(*conditions, kConjunction, i);
                if (SameText(conjunction, "OR"))
                    sql += "OR";
                else if (SameText(conjunction, "AND"))
                    sql += "AND";
                else
                    return Fail(error, i, "the conjunction is neither AND nor OR");
            }
            sql += ' ';
            const char* negation = Cell(*conditions, kNegation, i);
            if (SameText(negation, "NOT"))
                sql += "NOT";
            else if (*negation)
                return Fail(error, i, "the negation is not NOT");

            const char* fieldText = Cell(*conditions, kField, i);
            const std::optional<std::size_t> field = FindRecordFilterField(fieldText);
            if (!field || !kFields[*field].column)
                return Fail(error, i, std::string("the field \"") + fieldText + "\" is unknown");
            const RecordFilterField& f = kFields[*field];
            const char* op = FixedOperator(Cell(*conditions, kOperator, i));
            if (!op)
                return Fail(error, i, "the operator is none of =, >, <, >=, <=, <>");
            const std::string typed = Cell(*conditions, kValue, i);
            std::string why;
            std::optional<platform::Value> value = ReadFilterValue(f.kind, typed.c_str(), &why);
            if (!value)
                return Fail(error, i, why);

            sql += '[';
            sql += f.column;
            sql += ']';
            if (f.kind == K::kText && std::strcmp(op, "=") == 0 && HasWildcard(typed)) {
                sql += " LIKE ? ESCAPE '\\'";
                value = platform::Value(LikePattern(typed));
            } else {
                sql += op;
                sql += '?';
            }
            sql += ' ';
            values.push_back(std::move(*value));
        }
        sql += ';';
        out.sql = std::move(sql);
        out.values = std::move(values);
        return true;
    } catch (const std::bad_alloc&) {
        out.sql = kAllRecordsStatement;
        out.values.clear();
        return Fail(error, -1, "memory ran out");
    }
}

std::string OrderedByRecordingId(const std::string& statement) {
    std::string sql = statement;
    while (!sql.empty() && (sql.back() == ';' || sql.back() == ' '))
        sql.pop_back();
    return sql + " ORDER BY [IDRecording];";
}

} // namespace ostra
