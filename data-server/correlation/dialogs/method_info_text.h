// The method information text: the complete description of a correlation method (name, beam
// path, pinholes, excitation, times, kinetics and the fit start values of every correlation)
// as one fixed-pitch text of two columns with CR LF line ends, for the method information
// dialog to show, copy and print.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ostra {

class CFcsBeamPath;
class CFcsMeasureParameters;

// The column of a row's value: labels are padded to it.
inline constexpr std::size_t kMethodInfoLabelWidth = 25;
// The width of one fit-table column.
inline constexpr std::size_t kMethodInfoCellWidth = 15;

// Appends `indent` blanks and `value` to `text`; every further line of `value` starts under its
// first (a break at the very end adds nothing), and blanks pad the last line to `width` counted
// from the indent. Lengths count characters, not bytes.
void AppendColumn(std::string& text, std::size_t indent, std::string_view value, std::size_t width);

// The text of `method` with `beamPath` (null: the method has none); dates in the user's locale.
std::string BuildMethodInformationText(const CFcsMeasureParameters& method,
                                       const CFcsBeamPath* beamPath);

// A date of a method as the text shows it: empty for 0.
std::string MethodInfoDateText(double oleDate);

} // namespace ostra
