// The table of the program options kept in the per-user profile (options.def), as an enum of
// ids and one descriptor per option: section, key, kind, default and range.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace ostra {

enum class OptionId : std::uint16_t {
#define OSTRA_FLAG(id, section, key, def) id,
#define OSTRA_LONG(id, section, key, def, lo, hi) id,
#define OSTRA_DOUBLE(id, section, key, def, lo, hi, decimals) id,
#define OSTRA_TEXT(id, section, key, kind, literal) id,
#include <data-server/options/options.def>
#undef OSTRA_FLAG
#undef OSTRA_LONG
#undef OSTRA_DOUBLE
#undef OSTRA_TEXT
};

enum class OptionKind : std::uint8_t { Flag, Long, Double, Text };

// Where a text option's default comes from.
enum class TextDefault : std::uint8_t {
    Literal,          // the literal of the table
    StartDirectory,   // the data server's current folder when the store is built, then "/IMAGES"
    CurrentDirectory, // the data server's current folder when the store is built
};

struct OptionSpec {
    OptionId id;
    const char* section;
    const char* key;
    OptionKind kind;
    double defaultValue; // numbers; flags 0 or 1
    double minimum;
    double maximum;
    std::int32_t decimals; // doubles: decimals written
    TextDefault textDefault;
    const char* defaultText; // texts with a literal default
};

// Every option in table order; entry i has id i.
OSTRA_EXPORT std::span<const OptionSpec> OptionTable();
OSTRA_EXPORT const OptionSpec& SpecOf(OptionId id);
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(OptionId::MarkerSize) + 1;

// The column tables of the image database's list view, stored one value per column as
// "DatabaseColumnsDisplayOrder<n>" and "DatabaseColumnsWidth<n>" (n = 1 to 20) in the
// database section.
inline constexpr const char* kColumnTableSection = "DatabaseDocumentFlags";
inline constexpr const char* kColumnOrderKeyFormat = "DatabaseColumnsDisplayOrder%0ld";
inline constexpr const char* kColumnWidthKeyFormat = "DatabaseColumnsWidth%0ld";
inline constexpr std::int32_t kColumnCount = 20;
inline constexpr std::int32_t kDefaultColumnWidth = 100;
inline constexpr std::int32_t kMinimumColumnWidth = 8;
inline constexpr std::int32_t kMaximumColumnWidth = 1000;

} // namespace ostra
