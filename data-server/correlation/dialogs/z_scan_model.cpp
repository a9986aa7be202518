// Set-up rules, positions and marker arithmetic of the z-scan.
#include <data-server/correlation/dialogs/z_scan_model.h>

#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>

#include <algorithm>
#include <cmath>

namespace ostra {

// Keeps a z-scan's start and end in order and converts between profile indices and focus positions
// in metres. The marker index and the focus target use the same even spacing, so they must change
// together.
bool AfterZScanStartChanged(double& start, double& end) {
    if (!(start > end))
        return false;
    end = start;
    return true;
}

bool AfterZScanEndChanged(double& start, double& end) {
    if (!(end < start))
        return false;
    start = end;
    return true;
}

std::int32_t ZScanRunPositions(std::int32_t entered) {
    return entered + 1;
}

bool ZScanNeedsWarning(double start, double end, double currentFocus) {
    // Either end may be the higher one; exactly the limit gives no warning.
    return std::max(start, end) - currentFocus > kZScanWarningHeight;
}

double ZScanPosition(double start, double end, std::int32_t count, std::int32_t i) {
    // Avoids a division by zero for a single position.
    if (count < 2)
        return start;
    return start + (end - start) * i / (count - 1);
}

std::optional<std::int32_t> ZScanMarkerIndex(double z, double start, double end,
                                             std::int32_t count) {
    if (count < 2 || !(std::fabs(end - start) > 1e-10) || !std::isfinite(z))
        return std::nullopt;
    // Truncation goes towards zero, and a focus outside the range gives an index outside the
    // profile.
    const double index = std::trunc((z - start) * (count - 1) / (end - start));
    // Keeps the cast within 32 bits.
    if (!(std::fabs(index) < 2e9))
        return std::nullopt;
    return static_cast<std::int32_t>(index);
}

double ZScanFocusTarget(double start, double end, std::int32_t count, std::int32_t marker) {
    return ZScanPosition(start, end, count, marker);
}

std::string ZScanRangeText(double start, double end) {
    CSafeString text;
    // An empty text tells the caller that formatting failed.
    if (!text.FormatResource(StringId::kFcsZScanRange, start * 1000.0, end * 1000.0))
        return {};
    return text.GetString();
}

} // namespace ostra
