// Units and limits that the session's scan-field and selection commands share: lengths cross the
// pipes in metres, the scan set-up holds micrometres.
#pragma once

#include <data-server/core/error_code.h>
#include <data-server/core/string_table.h>
#include <data-server/interface/pipes/pipe_types.h>

namespace ostra {

inline constexpr double kMetresPerMicrometre = 0.000001;
inline constexpr double kMicrometresPerMetre = 1000000.0;
// Below this a length in metres counts as no length at all.
inline constexpr double kShortestScanLength = 1e-10;
// How long a correlation measurement may take to stop before a scan command gives up.
inline constexpr std::int32_t kCorrelationStopWaitMs = 10000;
// "No scan parameter infomation.": a scan-field command's input is missing or degenerate.
inline constexpr ErrorCodeWord kNoScanParameterInformation =
    0x12000000 | StringId::kNoScanParameterInformation;

// The scanned field in metres: samples x sample spacing by lines x line spacing.
inline double ScanFieldWidth(const ScanField& field) {
    return field.samplesPerLine * field.sampleSpacing * kMetresPerMicrometre;
}
inline double ScanFieldHeight(const ScanField& field) {
    return field.linesPerPlane * field.lineSpacing * kMetresPerMicrometre;
}

} // namespace ostra
