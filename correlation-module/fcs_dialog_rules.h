// The rules the module's dialog base follows, apart from any window: where a dialog goes back
// to from its stored centre, how profile values read and write, the caption suffix and which
// entry a name combo box selects.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluctor {

// Placement keys in the dialog's profile section (the section is the dialog's caption).
inline constexpr const char* kWindowCenterX = "WindowCenterX";
inline constexpr const char* kWindowCenterY = "WindowCenterY";
inline constexpr long kCenterNotStored = -30000;
inline constexpr long kCenterLimit = 100000;
// A stored centre below this on either axis leaves the dialog where it was placed.
inline constexpr long kLowestUsedCenter = -9999;

// Screen pixels; right and bottom exclusive, as a window's frame rectangle.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

// A profile value parsed as "%ld" or "%lf" would: leading blanks, a number, anything after it
// ignored. Nothing for text that does not start with a number (or for a non-finite double).
std::optional<long> ParseProfileLong(std::string_view text);
std::optional<double> ParseProfileDouble(std::string_view text);
// Reading: the default unchanged when there is no value, else the value limited to [min, max].
long ProfileLongOr(std::optional<std::string_view> text, long fallback, long min, long max);
double ProfileDoubleOr(std::optional<std::string_view> text, double fallback, double min,
                       double max);
std::string FormatProfileLong(long value);
// Empty when the value cannot be formatted (not finite, too long).
std::string FormatProfileDouble(double value, int precision);

// Where the frame goes for stored centre texts (either missing: where it is); pushed onto the
// desktop right, then left, then bottom, then top, as the dialog manager keeps a dialog visible.
ScreenRect RestoredPlacement(const ScreenRect& frame, const ScreenRect& desktop,
                             std::optional<std::string_view> centerX,
                             std::optional<std::string_view> centerY);
// The centre to store: integer means of the frame's edges.
void PlacementCenter(const ScreenRect& frame, long& x, long& y);

// The caption up to its first " - ", then " - " and the name when the name is not empty.
std::string CaptionWithSuffix(std::string_view caption, std::string_view name);

// The entry a name combo box selects: the entry equal to `name` ignoring case, else 0; -1 for
// an empty list.
int ComboSelection(const std::vector<std::string>& entries, std::string_view name);

} // namespace fluctor
