// The collimator optimisation data: per objective, the focus shift of each excitation
// wavelength (line value a) and of each detected wavelength (band value b), read from a text
// file and interpolated to whole nanometres.
//
// File layout (text, line by line):
//   a line containing "[<ID Potential>]"   opens the section of the objective with that
//                                          catalogue number (the line need only contain it)
//   <w> <a> <b>                            a data line: wavelength (integer nm), line value,
//                                          band value; separated by blanks, commas or tabs;
//                                          a missing value reads as 0
//   the next line containing "["           ends the section (so does the end of the file)
// Empty lines are skipped. Data lines of a section are in increasing wavelength order.
#pragma once

#include <hardware-control/devices/pinhole/light_path_devices.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavik {

// One objective's section. Tables cover wavelengths first .. last - 1.
struct CollimatorOptimisationRecord {
    struct Entry {
        std::int32_t wavelength = 0;
        double line = 0.0;
        double band = 0.0;
    };
    std::string section; // "[" + ID Potential + "]"
    std::vector<Entry> entries;
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::vector<double> lineTable; // indexed by wavelength, `last` entries
    std::vector<double> bandTable;

    // A[w] / B[w]; empty outside first .. last - 1.
    std::optional<double> LineValue(std::int32_t wavelength) const;
    std::optional<double> BandValue(std::int32_t wavelength) const;
    // The mean of B[lower] .. B[upper - 1]; empty when the band is empty or leaves the table.
    std::optional<double> BandMean(std::int32_t lower, std::int32_t upper) const;
};

// Sections longer than this many nanometres are refused as corrupt.
inline constexpr std::int32_t kLongestOptimisationWavelength = 100000;

struct CollimatorOptimisationLoad {
    bool ok = true;
    std::vector<CollimatorOptimisationRecord> records;
};

// Builds the records of the objectives (in list order) from the file's text. An objective
// entry without data is reported as "No pointer to objective data" and skipped; catalogue
// numbers shorter than 6 characters and objectives without a section are skipped silently.
// A section with fewer than 2 data lines ("No base data for collimator optimization") or whose
// wavelengths do not increase ("Base data for collimator optimization corrupt") stops the load:
// ok is false and the records read before it remain.
CollimatorOptimisationLoad
LoadCollimatorOptimisation(std::string_view text,
                           const std::vector<std::optional<ObjectiveOptics>>& objectives,
                           const std::function<void(std::string_view)>& report);

// The data lines of the first section that `sectionText` opens in the text.
std::optional<std::vector<CollimatorOptimisationRecord::Entry>>
ReadOptimisationSection(std::string_view text, std::string_view sectionText);

} // namespace mavik
