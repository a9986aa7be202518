// The texts of a correlation report's measurement block: the header that says what was measured,
// by whom, with which method, beam path and excitation, and the list of where the curve was
// measured and what its fit gave. Both are lines of a label and a value, the values of a list
// starting in one column; the full report writes every line, the standard report the short
// header and the results whose table columns are shown.
//
// Texts end their lines with CR LF, as the documentation editor takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostra {

class CFcsDataContainer;
class CFcsTableDialogBar;

// Appends `indent` blanks, the label, blanks up to column indent + width (none when the label
// reaches it) and the value; a line break inside the value (CR LF, CR or LF) continues on a new
// line under the value's first character. False when the text cannot grow.
bool AppendLabelledLine(std::string& text, std::size_t indent, std::string_view label,
                        std::size_t width, std::string_view value);

// The header of curve (index, repeat), full or in its four-line short form, which is written
// only with a table bar. Empties `text` first; false without the curve's measure parameters and
// after a reported error.
bool FormatMeasurementHeader(CFcsDataContainer& data, const CFcsTableDialogBar* bar, bool full,
                             std::int32_t index, std::int32_t repeat, std::string& text);

// The results of curve (index, repeat): every line in the full form, in the standard form (only
// with a table bar) the lines whose column the bar shows, and the fit's state when it did not
// succeed. Empties `text` first; false after a reported error.
bool FormatFitResults(CFcsDataContainer& data, const CFcsTableDialogBar* bar, bool full,
                      std::int32_t index, std::int32_t repeat, std::string& text);

} // namespace ostra
