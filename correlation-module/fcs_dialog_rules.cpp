/*
 * Holds window-free rules for dialogs: reading and writing profile values, restoring a frame from
 * its stored centre, building captions and choosing a combo entry. The functions keep no state;
 * results depend on the arguments. Parsing answers nothing for unusable text, the "Or" variants
 * turn that into a fallback or limit the value, and RestoredPlacement builds on them to read the
 * centre.
 */
#include <correlation-module/fcs_dialog_rules.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace fluctor {

namespace {

// A NUL-terminated copy bounded in length: strtol/strtod read no further than a profile value.
std::string Bounded(std::string_view text) {
    return std::string(text.substr(0, 256));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because this form of std::equal reads as many characters from b as
    // a has. Only A to Z are folded; other bytes must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

} // namespace

std::optional<long> ParseProfileLong(std::string_view text) {
    const std::string s = Bounded(text);
    char* end = nullptr;
    const long value = std::strtol(s.c_str(), &end, 10);
    // No digits were consumed, as for "" or "abc". Text such as "12px" gets past this and yields
    // 12.
    if (end == s.c_str())
        return std::nullopt;
    return value; // out of range saturates, as %ld effectively does; the caller limits it
}

std::optional<double> ParseProfileDouble(std::string_view text) {
    // The profile is written in the C locale: read it so whatever the process's locale.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    const std::string_view rest = text.substr(i);
    // Looks behind a minus sign for the first character of the number: "-5" gives '5' and goes on,
    // "-inf" gives 'i' and is refused, and a lone "-" is refused as itself.
    const char c = !rest.empty() && rest[0] == '-' && rest.size() > 1 ? rest[1]
                   : rest.empty()                                     ? '\0'
                                                                      : rest[0];
    if (!(c >= '0' && c <= '9') && c != '.')
        return std::nullopt; // no "inf", "nan" or hexadecimal
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

long ProfileLongOr(std::optional<std::string_view> text, long fallback, long min, long max) {
    // Missing and unreadable text end alike in the fallback, which is returned without being
    // limited to the range.
    const auto value = text ? ParseProfileLong(*text) : std::nullopt;
    return value ? std::clamp(*value, min, max) : fallback;
}

double ProfileDoubleOr(std::optional<std::string_view> text, double fallback, double min,
                       double max) {
    const auto value = text ? ParseProfileDouble(*text) : std::nullopt;
    return value ? std::clamp(*value, min, max) : fallback;
}

std::string FormatProfileLong(long value) {
    return std::to_string(value);
}

std::string FormatProfileDouble(double value, int precision) {
    if (!std::isfinite(value))
        return {};
    // At most 50 characters, as the profile's readers expect.
    std::string text = platform::formatC("%.*f", std::clamp(precision, 0, 20), value);
    // For example, 1e40 with precision 10 needs 41 digits, a point and 10 decimals, 52 characters
    // in all, and so gives an empty text.
    return text.size() <= 50 ? text : std::string();
}

ScreenRect RestoredPlacement(const ScreenRect& frame, const ScreenRect& desktop,
                             std::optional<std::string_view> centerX,
                             std::optional<std::string_view> centerY) {
    // The fallback -30000 lies within the limits but below kLowestUsedCenter, so a missing
    // coordinate fails the test below and the frame is not moved to a stored centre.
    const long x = ProfileLongOr(centerX, kCenterNotStored, -kCenterLimit, kCenterLimit);
    const long y = ProfileLongOr(centerY, kCenterNotStored, -kCenterLimit, kCenterLimit);
    ScreenRect r = frame;
    const auto shift = [&r](int dx, int dy) {
        r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
    };
    // Both axes must be usable, or neither is applied. A frame from 100 to 500 has its centre at
    // 300; a stored 800 shifts it by 500, to 600 through 1000.
    if (x >= kLowestUsedCenter && y >= kLowestUsedCenter)
        shift(static_cast<int>(x) - (frame.left + frame.right) / 2,
              static_cast<int>(y) - (frame.top + frame.bottom) / 2);
    // Right is corrected before left so that the left edge wins when the frame is wider than the
    // desktop. On a desktop from 0 to 1000, a frame from 0 to 1200 first moves to -200 and then
    // back to 0. Bottom and top follow the same order, which keeps the top edge visible.
    if (r.right > desktop.right)
        shift(desktop.right - r.right, 0);
    if (r.left < desktop.left)
        shift(desktop.left - r.left, 0);
    if (r.bottom > desktop.bottom)
        shift(0, desktop.bottom - r.bottom);
    if (r.top < desktop.top)
        shift(0, desktop.top - r.top);
    return r;
}

void PlacementCenter(const ScreenRect& frame, long& x, long& y) {
    // The same halving as in RestoredPlacement, so a frame stored and restored in place gets a
    // shift of 0. Edges 101 and 500 give 300.
    x = (static_cast<long>(frame.left) + frame.right) / 2;
    y = (static_cast<long>(frame.top) + frame.bottom) / 2;
}

std::string CaptionWithSuffix(std::string_view caption, std::string_view name) {
    // Cutting the old suffix first keeps names from piling up: "Method - A" with name "B" becomes
    // "Method - B". Without a separator, find returns npos and the whole caption is kept.
    std::string result(caption.substr(0, caption.find(" - ")));
    if (!name.empty()) {
        result += " - ";
        result += name;
    }
    return result;
}

int ComboSelection(const std::vector<std::string>& entries, std::string_view name) {
    if (entries.empty())
        return -1;
    // With entries that differ only in case, the first one is selected.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (SameIgnoringCase(entries[i], name))
            return static_cast<int>(i);
    return 0;
}

} // namespace fluctor
