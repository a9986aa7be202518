// The Method Details report: a plain text of a stored method's parameters in fixed columns
// (labels padded to 25 characters, the fit table's columns at 25 + 15 k), read from the method
// database's current method and current beam path. Lines end with CR LF.
//
// Channel c counts as used when the beam path's emission filter of detector c - 1 is named.
// A fit column (channel 1, channel 2, cross) is shown when a correlation of its channels is
// stored and its index is below the correlation count; its values are read at that index. A
// fitted value shows only when it is fixed in the fit, else "-".
#pragma once

#include <correlation-module/method_listing.h>

#include <functional>
#include <string>

namespace fluctor {

class CFcsDataServer;

inline constexpr std::size_t kReportLabelWidth = 25;
inline constexpr std::size_t kReportColumnWidth = 15;
// A list of the report (lasers, transmissions, correlations) is read no further than this: a
// stored method has a few entries, a count beyond it is the server's fault.
inline constexpr std::int32_t kMostReportEntries = 64;

// The text of a date and time in the user's locale.
using DateText = std::function<std::string(platform::OleDate)>;

// The report of the listed method `row`; the database must stand on its method and beam path.
std::string BuildMethodDetailsReport(CFcsDataServer& server, const MethodRow& row,
                                     const DateText& dateText);

} // namespace fluctor
