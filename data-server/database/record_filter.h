// Record filters of image databases: the conditions as a table (one column per condition, its
// five parts in rows 0-4), the fields a condition can name with the kind of value each takes,
// and the statement that selects the records satisfying them.
//
// The statement is built from fixed fragments only: the columns of the field table, the six
// operators and "AND", "OR", "NOT". Every value the user typed becomes a bound parameter ("?"),
// never SQL text.
#pragma once

#include <platform/database/value.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ostra {

class CTextTable;

namespace RecordFilterRow {
inline constexpr std::int32_t kConjunction = 0; // "AND", "OR"; empty for a first condition
inline constexpr std::int32_t kNegation = 1;    // "NOT" or empty
inline constexpr std::int32_t kField = 2;       // the field's display text
inline constexpr std::int32_t kOperator = 3;    // "=", ">", "<", ">=", "<=", "<>"
inline constexpr std::int32_t kValue = 4;       // the text the user typed
inline constexpr std::int32_t kCount = 5;
} // namespace RecordFilterRow

enum class FilterValueKind { kText, kDate, kInteger, kReal, kBoolean, kMemo, kChannelCount };

struct RecordFilterField {
    std::uint32_t textId; // the display text (database strings)
    const char* column;   // null: known to the dialog only, no column in the statement
    FilterValueKind kind;
    std::uint32_t labelId; // the value label of the dialog
};

// The thirteen fields by index; the dialog offers the first ten.
std::span<const RecordFilterField> RecordFilterFields();
inline constexpr std::size_t kOfferedFilterFields = 10;
// The index of the field with this display text, compared without case.
std::optional<std::size_t> FindRecordFilterField(const char* displayText);

inline constexpr const char* kFilterOperators[] = {"=", ">", "<", ">=", "<=", "<>"};

// The value as its kind reads it, or nothing with `why` saying what it must be. Texts and memos
// always read; dates read "mm/dd/yy hh:mm:ss" (also with a four-digit year, or the date alone)
// as an OLE date; integers 1 ... 1000000, channel counts 1 ... 8 and reals 0 ... 1e8 only when
// the whole text is the number; Booleans from the first of the letters Y, y, N, n as -1 or 0.
std::optional<platform::Value> ReadFilterValue(FilterValueKind kind, const char* text,
                                               std::string* why = nullptr);
// Whether the dialog may take the value for the field (texts, dates and memos always).
bool FilterValuePasses(std::size_t fieldIndex, const char* text);

// A statement with "?" where the values go, and the values in their order.
struct RecordFilterStatement {
    std::string sql;
    std::vector<platform::Value> values;
};

// Why a filter could not be built: the condition (from 0) and the reason.
struct RecordFilterError {
    std::int32_t condition = -1;
    std::string reason;
};

inline constexpr const char* kAllRecordsStatement = "Select * From [Recordings]";

// Without conditions: every record. Otherwise "Select * From [Recordings] WHERE " followed, for
// each condition, by its conjunction (not for the first), a blank, its negation, then the
// bracketed column directly followed by the operator and "?" (a text compared "=" with "*" or
// "?" in it becomes "LIKE ? ESCAPE '\'" with the wildcards turned into "%" and "_"), then a
// blank; the statement ends with ";". False with `error` filled when a condition names no
// column or its value does not read.
bool BuildRecordFilterStatement(RecordFilterStatement& out, const CTextTable* conditions,
                                RecordFilterError* error = nullptr);

// The statement with its rows ordered by [IDRecording].
std::string OrderedByRecordingId(const std::string& statement);

} // namespace ostra
