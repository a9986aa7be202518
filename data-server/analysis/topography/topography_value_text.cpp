// The volume and area text tables: the first row whose bound the value lies above gives its scale,
// format and unit; the last row takes everything below.
#include <data-server/analysis/topography/topography_value_text.h>

#include <platform/base/cformat.h>

#include <cmath>
#include <span>

namespace ostra {

namespace {

// One step of a table; rows are tried in order, so the bounds must fall from row to row.
struct TextRow {
    double above; // the value must lie above this bound
    double scale;
    const char* format;
    const char* unit;
};

// Zero and negative values lie above this bound too, so they reach the last row.
constexpr double kBelowEverything = -HUGE_VAL;

// The scales take cubic metres to mm^3 (1e9) and to cubic micrometres (1e18). 2.5e-8 passes the
// 1e-8 row and reads " 25.00 " mm^3; 5e-12 is below the mm^3 rows and reads " 5000000 " in
// micrometres.
constexpr TextRow kVolumeRows[] = {
    {1e-6, 1e9, " %.0lf ", "mm^3"},
    {1e-7, 1e9, " %.1lf ", "mm^3"},
    {1e-8, 1e9, " %.2lf ", "mm^3"},
    {1e-9, 1e9, " %.3lf ", "mm^3"},
    {1e-10, 1e9, " %.4lf ", "mm^3"},
    {1e-11, 1e9, " %.5lf ", "mm^3"},
    {1e-15, 1e18, " %.0lf ", "\xC2\xB5m^3"},
    {1e-16, 1e18, " %.1lf ", "\xC2\xB5m^3"},
    {1e-17, 1e18, " %.2lf ", "\xC2\xB5m^3"},
    {1e-18, 1e18, " %.3lf ", "\xC2\xB5m^3"},
    {kBelowEverything, 1e18, " %.4lf ", "\xC2\xB5m^3"},
};

// Bounds are strict: exactly 1e-3 square metres misses the first row and reads " 1000.0 " mm^2
// from the second.
constexpr TextRow kAreaRows[] = {
    {1e-3, 1e6, " %.0lf ", "mm^2"},
    {1e-4, 1e6, " %.1lf ", "mm^2"},
    {1e-5, 1e6, " %.2lf ", "mm^2"},
    {1e-6, 1e6, " %.3lf ", "mm^2"},
    {1e-7, 1e6, " %.4lf ", "mm^2"},
    {1e-8, 1e6, " %.5lf ", "mm^2"},
    {1e-9, 1e12, " %.0lf ", "\xC2\xB5m^2"},
    {1e-10, 1e12, " %.1lf ", "\xC2\xB5m^2"},
    {1e-11, 1e12, " %.2lf ", "\xC2\xB5m^2"},
    {1e-12, 1e12, " %.3lf ", "\xC2\xB5m^2"},
    {kBelowEverything, 1e12, " %.4lf ", "\xC2\xB5m^2"},
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
bool FormatByRows(std::span<const TextRow> rows, std::string& value, std::string& unit, double v) {
    // On failure both strings keep their earlier contents.
    if (std::isnan(v))
        return false;
    for (const TextRow& row : rows)
        if (v > row.above) {
            // The row's format must take exactly one double, since the compiler's check of it is
            // switched off here.
            value = platform::formatC(row.format, v * row.scale);
            unit = row.unit;
            return true;
        }
    // With these tables only negative infinity gets this far.
    return false;
}
#pragma GCC diagnostic pop

} // namespace

bool FormatVolumeText(std::string& value, std::string& unit, double volume) {
    return FormatByRows(kVolumeRows, value, unit, volume);
}

bool FormatAreaText(std::string& value, std::string& unit, double area) {
    return FormatByRows(kAreaRows, value, unit, area);
}

std::string FormatRoughnessValue(double value) {
    // Printed unscaled with three decimals, and without the test for NaN that the tables make.
    return platform::formatC(" %.3lf ", value);
}

} // namespace ostra
