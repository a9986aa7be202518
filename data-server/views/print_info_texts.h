// The value texts of the print preview's information block that are made from the recording's
// scan mode and the image's shape: the scan mode, the stack size and the stage position. The
// scan-information bar shows the same scan mode and position texts.
#pragma once

#include <optional>
#include <string>

namespace ostra {

struct ScanInformationSource;

// "Point", "Line", "Plane", "Stack", "TV", "Mean of ROIs", "z-Scan" or "z - Scan with
// scanner" (a z-scan with the special mode "ZScanner"), followed by " , time series" for a
// time series; an unknown scan mode gives an empty text, which the scan-information bar still
// follows with the time series (`seriesAfterEmpty`). None when a text cannot be loaded.
std::optional<std::string> FormatInfoScanMode(const ScanInformationSource& s,
                                              bool seriesAfterEmpty = false);
// The scanned extent in micrometres by the image's scan type (x and z for the x-z kinds, x for
// the line kinds, the source's or the scan field's x and y for mean-of-regions images, x, y and
// z for stacks, else x and y).
std::string FormatInfoStackSize(const ScanInformationSource& s);
// The image's origin in micrometres with the same choice of axes.
std::string FormatInfoPosition(const ScanInformationSource& s);

} // namespace ostra
