// The scales behind the module's sliders and the texts of its tables: the relative-power scale
// of 18 fixed steps, the symmetric position scale with its sign, the cell formats of the
// fit-parameter table, and the reading of a number a person typed into a table cell.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace fluctor {

// Relative laser power by slider position 0 ... 17.
class PowerScale {
public:
    static constexpr std::array<double, 18> kSteps{0.001, 0.002, 0.003, 0.005, 0.007, 0.01,
                                                   0.015, 0.02,  0.03,  0.05,  0.07,  0.1,
                                                   0.15,  0.2,   0.3,   0.5,   0.7,   1.0};
    static constexpr int kLastPosition = static_cast<int>(kSteps.size()) - 1;

    // The power of a position (truncated to a step); 0 outside the scale.
    static double PowerAt(double position);
    // "0.1 %" ... "0.7 %" for the first five steps, "1 %" ... "100 %" after; empty outside.
    static std::string TextAt(double position);
    // The first step whose power is at least `power`; the last step above every step.
    static int PositionFor(double power);
};

// A position slider runs symmetrically about 0; the sign factor turns the stage's direction.
struct PositionScale {
    double span = 0;
    int factor = 1; // +1 or -1

    double Lower() const { return -span / 2; }
    double Upper() const { return span / 2; }
    double ValueAt(double position) const { return factor * position; }
    double PositionFor(double value) const { return factor * value; }
    // "%.3f" of the value.
    std::string TextAt(double position) const;
};

// What ReadCell makes of a cell's text.
enum class CellNumber {
    Refused = 0,  // empty, not a number, not finite or too long: the value is left alone
    Number = 1,   // the whole text is a number
    WithUnit = -1 // a number followed by other text (a unit): the number is taken
};

// The longest text ReadCell looks at.
inline constexpr std::size_t kMaxCellText = 64;

// Reads a decimal number in the C locale (leading blanks skipped, trailing blanks allowed).
CellNumber ReadCellNumber(std::string_view text, double& value);

// The fit-parameter table: 14 rows, one column per correlation.
inline constexpr int kFitParameterRows = 14;
// The text of a fit parameter by row; a negative value is an empty cell.
std::string FitParameterText(int row, double value);

} // namespace fluctor
