// The axis' scale, tick and label arithmetic, its fonts, pen and persistence.
#include <data-server/printing/chart/diagram_axis.h>

#include <data-server/core/property_archive.h>
#include <data-server/printing/chart/chart_errors.h>

#include <platform/base/cformat.h>
#include <platform/ui/gdi_drawing.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {
namespace {

// Turns an axis' displayed range into a unit factor, round tick positions and a label format, and
// answers questions about ticks, labels, titles, fonts and pen from that result. The range and
// mode setters store their input and run CalculateScale, which hands a logarithmic axis on to
// computeLogTicks; the unit setters do not, so a new factor takes effect at the next calculation.
// Label and title texts are built on demand and cached until InvalidateLabels. Exchange and
// CopyFrom carry the calculated scale along as it is, without recalculating.
constexpr double kTickSlack = 1e-20;
// Bounds every range so that widths and steps stay finite, and also serves as the value of a
// logarithmic tick that does not exist.
constexpr double kHuge = 1e100;

// The font of a size: the print face at size x factor once a font enlargement is set.
QFont AxisFont(const CSafeString& screenFace, const CSafeString& printFace, std::int32_t size,
               double fontScale) {
    if (fontScale >= 0)
        return platform::CreateStandardFont(printFace.GetString(),
                                            std::max(1, static_cast<int>(size * fontScale)));
    return platform::CreateStandardFont(screenFace.GetString(), size);
}

std::string Trimmed(const std::string& text) {
    // Only blanks are removed; a text of nothing but blanks becomes empty.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// "-0.0" and its like: a value that rounds to zero keeps no sign.
std::string WithoutNegativeZero(std::string text) {
    // "-0.00" becomes "0.00", while "-0.05" keeps its sign because of the 5 and a lone "-" is left
    // alone.
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace

CDiagramAxis::CDiagramAxis() {
    UnitScales.fill(1.0);
    (void)ScreenFontName.Assign("MS Sans Serif");
    (void)PrintFontName.Assign("Arial");
}

CDiagramAxis::~CDiagramAxis() = default;

bool CDiagramAxis::SetRange(double min, double max) {
    // The centre from the halves: the sum of two large values would overflow.
    const double c = min / 2 + max / 2;
    // The narrowest width accepted, relative to the centre. Equal limits of 5 are spread to 5 -
    // 1e-9 and 5 + 1e-9; reversed limits also collapse to such a narrow range around their centre.
    const double g = 2e-10 * std::fabs(c);
    if (min + g > max) {
        min = c - g;
        max = c + g;
    }
    // Still equal only when the relative width vanished, as for 0 and 0, so an absolute width is
    // used.
    if (min == max) {
        min = -1e-10;
        max = 1e-10;
    }
    // A new full range also replaces the displayed one, which ends any zoom.
    FullMin = DisplayMin = min;
    FullMax = DisplayMax = max;
    return CalculateScale();
}

// Unlike the tick mode setters below, this keeps the displayed range and so a zoom.
bool CDiagramAxis::SetLogarithmic(bool on) {
    Logarithmic = on ? 1 : 0;
    return CalculateScale();
}

bool CDiagramAxis::SetMaxTicks(std::int32_t n) {
    TickCount = n;
    DisplayMin = FullMin;
    DisplayMax = FullMax;
    return CalculateScale();
}

bool CDiagramAxis::SetAutoTicks() {
    // The two range modes exclude each other: each of their setters clears the other flag, and
    // this one clears both.
    SnapRangeToTicks = 0;
    EqualDivisions = 0;
    DisplayMin = FullMin;
    DisplayMax = FullMax;
    return CalculateScale();
}

bool CDiagramAxis::SetSnapRangeToTicks() {
    SnapRangeToTicks = 1;
    EqualDivisions = 0;
    DisplayMin = FullMin;
    DisplayMax = FullMax;
    return CalculateScale();
}

bool CDiagramAxis::SetEqualDivisions() {
    EqualDivisions = 1;
    SnapRangeToTicks = 0;
    DisplayMin = FullMin;
    DisplayMax = FullMax;
    return CalculateScale();
}

double CDiagramAxis::GetDisplayMin() const {
    // The logarithm needs a positive argument, so a limit of zero or below is raised to 1e-100.
    return Logarithmic ? std::max(DisplayMin, 1e-100) : DisplayMin;
}

double CDiagramAxis::GetDisplayMax() const {
    return Logarithmic ? std::max(DisplayMax, 1e-100) : DisplayMax;
}

// Calculates with another tick count without losing the wanted one: TickCount is swapped only for
// the call, so later recalculations start from the original setting.
bool CDiagramAxis::CalculateScaleWithTicks(std::int32_t ticks) {
    const std::int32_t wanted = TickCount;
    TickCount = std::max(ticks, 1);
    const bool calculated = CalculateScale();
    TickCount = wanted;
    // Must follow the calculation, which sets DrawnTickCount back to 0.
    DrawnTickCount = std::max(ticks, 1);
    return calculated;
}

// Works in stages: widen a range that is too narrow, choose the unit factor, convert the range to
// label units, round the tick step to 1, 2 or 5 times a power of ten, then place the first and
// last tick. The later stages use the results of the earlier ones, so their order matters.
bool CDiagramAxis::CalculateScale() {
    DrawnTickCount = 0;
    double span = std::max(MinimumSpan, 1e-10);
    double lo = GetDisplayMin();
    double hi = GetDisplayMax();
    bool decades = false;
    if (Logarithmic) {
        lo = std::max(lo, 1e-100);
        hi = std::max(hi, 1e-100);
        const double l = std::log10(lo);
        const double h = std::log10(hi);
        // Within less than one decade, as from 20 to 50, round linear values make better ticks
        // than powers of ten, so lo and hi stay plain values. The minimum span counts in decades
        // and is converted to a plain width around the logarithmic centre.
        if (h - l < 1) {
            LogMode = kLogLinearInOneDecade;
            const double m = (l + h) / 2;
            span = std::max(std::pow(10.0, m + span) - std::pow(10.0, m - span), 1e-20);
        } else {
            // From here on lo and hi are exponents. A width of 1 to 2 decades gets marks at 2, 3
            // and 5, one up to 3 decades marks at 2 and 5, a wider one none.
            lo = l;
            hi = h;
            decades = true;
            LogMode =
                h - l > 3 ? kLogDecades : (h - l > 2 ? kLogDecadesWith25 : kLogDecadesWith235);
        }
    }
    // A range beyond any measured value (infinite, or so wide that its width overflows) is
    // shown as the widest one the labels can hold; NaN passes through as it is.
    lo = std::clamp(lo, -kHuge, kHuge);
    hi = std::clamp(hi, -kHuge, kHuge);
    span = std::clamp(span, 0.0, kHuge);
    // A span lost in the rounding of a large centre would leave the tick step unbounded.
    span = std::max(span, 1e-10 * std::fabs((lo + hi) / 2));
    // Widened evenly about the centre: 5 to 5 with a span of 2 becomes 4 to 6.
    if (std::fabs(hi - lo) < span) {
        const double c = (lo + hi) / 2;
        lo = c - span / 2;
        hi = c + span / 2;
    }
    const auto scaled = [&](double x, double f) { return ApplyUnitScale(x, f, decades); };

    // The unit: the smallest factor that still shows the range's magnitude as at least 1.
    const double d = std::max(hi, -lo);
    const auto enabled = [&](int i) { return (UnitScaleMask & (1u << i)) != 0; };
    ActiveScaleIndex = 0;
    bool found = false;
    for (int i = 0; i < kUnitScaleCount; ++i) {
        if (!enabled(i) || std::fabs(scaled(d, UnitScales[i])) < 1)
            continue;
        if (!found || scaled(1, UnitScales[i]) < scaled(1, UnitScales[ActiveScaleIndex])) {
            ActiveScaleIndex = i;
            found = true;
        }
    }
    // No enabled factor brought the magnitude to 1, so the one that shows it largest is taken. The
    // flag lets the first enabled factor replace index 0 even when that one is disabled; with none
    // enabled, index 0 stays.
    if (scaled(d, UnitScales[ActiveScaleIndex]) < 1) {
        bool any = false;
        for (int i = 0; i < kUnitScaleCount; ++i) {
            if (!enabled(i))
                continue;
            if (!any || std::fabs(scaled(1, UnitScales[i])) >
                            std::fabs(scaled(1, UnitScales[ActiveScaleIndex]))) {
                ActiveScaleIndex = i;
                any = true;
            }
        }
    }
    const double f = UnitScales[ActiveScaleIndex];

    std::int32_t integerDigits = 1;
    // Counts the digits before the decimal point: 350 gives 35, 3.5 and 0.35, hence three. The cap
    // and the finite test keep the loop short.
    for (double c = std::min(scaled(d, f), kHuge) * 0.1; c >= 1 && std::isfinite(c); c *= 0.1)
        ++integerDigits;

    // In label units too: a unit factor must not carry the range past what the labels hold.
    const double o = std::clamp(scaled(hi, f), -kHuge, kHuge);
    const double p = std::clamp(scaled(lo, f), -kHuge, kHuge);
    const bool equal = EqualDivisions != 0;
    // A tick count below 1 would leave the step unbounded.
    double v = 10 * (o - p) / std::max(1, TickCount);
    // A unit factor of zero or beyond the doubles (as an axis read from another program's archive
    // may hold) leaves no span to normalise: the loops below would never end.
    if (!(v > 0) || !std::isfinite(v))
        v = 1;
    double step = equal ? TickStep : 1.0;
    std::int32_t decimals = 0;
    // v normalised into [1, 10), the step following it by powers of ten.
    if (v > 1) {
        // Range 0 to 100 with 4 ticks starts at v = 250, ten times the raw distance of 25. The
        // loop leaves step 100, decimals -2 and v = 2.5; the rounding below then makes the step 50
        // with decimals -1.
        v *= 0.1;
        while (v >= 1) {
            if (!equal)
                step *= 10;
            --decimals;
            v *= 0.1;
        }
        v *= 10;
    } else {
        // Range 0 to 0.3 with 4 ticks starts at v = 0.75 and ends with v = 7.5, step 0.1 and one
        // decimal.
        v *= 10;
        while (v < 10) {
            if (!equal)
                step *= 0.1;
            ++decimals;
            v *= 10;
        }
        v *= 0.1;
    }
    const bool linearTicks = !Logarithmic || LogMode == kLogLinearInOneDecade;
    if (linearTicks) {
        // Rounds the raw distance up, never down, so that there are no more intervals than wanted:
        // 15 becomes 20, 25 becomes 50 and 70 becomes 100. The finer steps need one more decimal.
        if (v < 2) {
            ++decimals;
            if (!equal)
                step *= 0.2;
        } else if (v < 5) {
            ++decimals;
            if (!equal)
                step *= 0.5;
        }
    } else if (v < 5) {
        ++decimals;
    }

    if (equal) {
        // An equal division is not rounded and needs another decimal: 0 to 10 in 4 parts has a
        // step of 2.5 and is labelled with one decimal.
        ++decimals;
        ScaledMin = FirstTick = p;
        ScaledMax = LastTick = o;
        step = (o - p) / std::max(1, TickCount);
    } else {
        ScaledMin = p;
        // The multiple of the step at or below the range's start. fmod keeps the sign, so for -7
        // and step 5 it gives -5, which the next test moves down to -10.
        FirstTick = p - std::fmod(p, step);
        if (FirstTick > p)
            FirstTick -= step;
        ScaledMax = o;
        LastTick = FirstTick;
        // Ends at the first tick at or beyond the range; the count bounds it when the step is tiny
        // against the range.
        for (int i = 0; LastTick < o && i < kMaxTickLabels; ++i)
            LastTick += step;
        // A step too small to move a value that large: the multiple of the step at or above O.
        if (LastTick < o)
            LastTick = FirstTick + std::ceil((o - FirstTick) / step) * step;
        // For 7 to 93 with step 20 the ticks found are 0 and 100. Snapping widens the range to
        // them, otherwise both move inward to 20 and 80. A scale in decades keeps its outer ticks,
        // because marks of the first decade may still lie inside the range.
        if (SnapRangeToTicks) {
            ScaledMin = FirstTick;
            ScaledMax = LastTick;
        } else if (linearTicks) {
            if (LastTick > o)
                LastTick -= step;
            if (FirstTick < p)
                FirstTick += step;
        }
    }
    TickStep = step;

    LabelWidth = decimals > 0 ? integerDigits + decimals + 3 : integerDigits + 2;
    // A logarithmic axis keeps the negative count, which FormatTickValue combines with the
    // exponent of each value.
    if (!Logarithmic && decimals < 0)
        decimals = 0;
    LabelDecimals = decimals;
    ActiveScale = f;

    // Fractional steps are raised to 1 and the first tick moves to a whole number inside the
    // range: with a range from 2.3 and a first tick of 2.5, floor gives 2, which lies outside, so
    // it becomes 3.
    if (!Logarithmic && IntegerTicks) {
        if (TickStep < 1) {
            TickStep = 1;
            FirstTick = std::floor(FirstTick);
            if (FirstTick < ScaledMin)
                FirstTick += 1;
        }
        LabelDecimals = 0;
        if (FirstTick > ScaledMax)
            FirstTick = std::ceil(ScaledMin);
    }
    // Runs after the step and both outer ticks are final, since it reads them and replaces the
    // outer ones.
    if (Logarithmic)
        computeLogTicks(TickStep);
    // Cached labels were formatted with the former step and decimals.
    InvalidateLabels();
    return true;
}

// Fills LogTicks with tick positions as exponents, in ascending order, and moves the outer ticks
// to match.
void CDiagramAxis::computeLogTicks(double step) {
    LogTickCount = 0;
    const auto store = [&](double t) {
        // A full table refuses further ticks, and both walks stop on that.
        if (LogTickCount >= kMaxLogTicks)
            return false;
        LogTicks[static_cast<std::size_t>(LogTickCount++)] = t;
        return true;
    };
    // Both walks stop after kMaxTickLabels steps: a range from another program's archive may lie
    // far beyond its step.
    if (LogMode == kLogLinearInOneDecade) {
        for (int i = 0; i < kMaxTickLabels; ++i) {
            const double t = FirstTick + i * step;
            if (t > LastTick + kTickSlack)
                break;
            // A tick at or near zero has no usable logarithm and is passed over, while the walk
            // goes on to the next.
            if (t < 1e-50)
                continue;
            if (!store(std::log10(t) + 1e-50))
                break;
        }
        const auto decade = [](double x) { return x < 1e-50 ? 0.0 : std::log10(x); };
        // Converted only after the walk, which needs plain values. From here on the range and
        // outer ticks are exponents, as in the decade modes, while TickStep stays a plain
        // distance.
        FirstTick = decade(FirstTick);
        ScaledMin = decade(ScaledMin);
        LastTick = decade(LastTick);
        ScaledMax = decade(ScaledMax);
        return;
    }
    // Main ticks are never closer than one decade; finer division comes from the marks alone.
    if (step < 1)
        step = TickStep = 1;
    const double top = ScaledMax + kTickSlack;
    const double bottom = ScaledMin - kTickSlack;
    // The sub-decade marks of each mode, as offsets within a decade.
    const double twos[] = {std::log10(2.0), std::log10(5.0)};
    const double twoThreeFive[] = {std::log10(2.0), std::log10(3.0), std::log10(5.0)};
    std::span<const double> marks;
    if (LogMode == kLogDecadesWith25)
        marks = twos;
    else if (LogMode == kLogDecadesWith235)
        marks = twoThreeFive;
    bool full = false;
    for (int i = 0; !full && i < kMaxTickLabels; ++i) {
        const double t = FirstTick + i * step;
        if (t > top)
            break;
        // A main tick below the range is not stored, but its marks are still tried: with a range
        // starting at 0.2, the tick at 0 is dropped and the mark at 0.301 for the value 2 is kept.
        if (t >= bottom && !store(t))
            break;
        for (const double mark : marks) {
            const double candidate = t + mark + kTickSlack;
            // Candidates ascend, so the first one beyond the top ends the outer walk too.
            if (candidate > top) {
                full = true;
                break;
            }
            if (candidate < bottom)
                continue;
            if (!store(candidate)) {
                full = true;
                break;
            }
        }
    }
    // With no tick stored, the outer ticks keep the values CalculateScale gave them.
    if (LogTickCount > 0) {
        FirstTick = *std::min_element(LogTicks.begin(), LogTicks.begin() + LogTickCount);
        LastTick = LogTicks[static_cast<std::size_t>(LogTickCount - 1)];
    }
}

void CDiagramAxis::SetUnitScale(std::int32_t i, double factor) {
    if (i < 0 || i >= kUnitScaleCount)
        return;
    InvalidateLabels();
    // A factor of practically zero switches the unit off and leaves its old factor in place. The
    // test is on the magnitude, so negative factors are accepted.
    if (std::fabs(factor) >= 1e-20) {
        UnitScaleMask |= 1u << i;
        UnitScales[static_cast<std::size_t>(i)] = factor;
    } else {
        UnitScaleMask &= ~(1u << i);
    }
}

void CDiagramAxis::SetUnitShortName(std::int32_t i, std::int32_t stringId) {
    if (i < 0 || i >= kUnitScaleCount)
        return;
    auto& id = UnitShortNameIds[static_cast<std::size_t>(i)];
    // Setting the same name again keeps the cached texts.
    if (id != stringId) {
        id = stringId;
        InvalidateLabels();
    }
}

void CDiagramAxis::SetUnitLongName(std::int32_t i, std::int32_t stringId) {
    if (i < 0 || i >= kUnitScaleCount)
        return;
    auto& id = UnitLongNameIds[static_cast<std::size_t>(i)];
    if (id != stringId) {
        id = stringId;
        InvalidateLabels();
    }
}

bool CDiagramAxis::SetTitle(const char* text) {
    InvalidateLabels();
    return Title.Assign(text);
}

bool CDiagramAxis::SetTitleId(std::int32_t stringId) {
    InvalidateLabels();
    return Title.Assign(ChartText(static_cast<std::uint32_t>(stringId)));
}

bool CDiagramAxis::SetScreenFontName(const char* face) {
    return ScreenFontName.Assign(face);
}

std::optional<std::string> CDiagramAxis::GetUnitName(bool shortName) const {
    // Clamped because the index can come straight from an archive through Exchange.
    const auto i = static_cast<std::size_t>(std::clamp(ActiveScaleIndex, 0, kUnitScaleCount - 1));
    return ChartTextCopy(
        static_cast<std::uint32_t>(shortName ? UnitShortNameIds[i] : UnitLongNameIds[i]));
}

std::optional<std::string> CDiagramAxis::GetTitleWithUnit(bool shortName) {
    try {
        // Built once and reused until InvalidateLabels. A title "Length" with the unit name "mm"
        // gives "Length (mm)"; without a title only "(mm)" remains.
        if (!m_title) {
            std::string text = Title.GetString();
            if (!text.empty())
                text += ' ';
            if (const auto unit = GetUnitName(shortName))
                text += "(" + *unit + ")";
            m_title = std::move(text);
        }
        return m_title;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::string> CDiagramAxis::GetTitleWithUnitTwoLines(bool shortName) const {
    try {
        std::string text = Title.GetString();
        if (!text.empty())
            text += ' ';
        // The line break is added only after a title, so a lone unit does not start with an empty
        // line. This form is not cached.
        if (const auto unit = GetUnitName(shortName)) {
            if (!text.empty())
                text += '\n';
            text += "(" + *unit + ")";
        }
        return text;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

double CDiagramAxis::GetTickValue(std::int32_t i) const {
    if (!Logarithmic)
        return FirstTick + i * TickStep;
    // Indices outside the table give values far beyond either end, so a comparison with the range
    // rejects a missing tick above it.
    if (i < 0)
        return -kHuge;
    if (i >= LogTickCount)
        return kHuge;
    return LogTicks[static_cast<std::size_t>(i)];
}

bool CDiagramAxis::IsTickVisible(std::int32_t i) const {
    if (Logarithmic)
        return i >= 0 && i < LogTickCount;
    // The tolerance of 1e-4 of the width keeps an end tick that rounding pushed slightly past the
    // range: on 0 to 100, values up to 100.01 count.
    return GetTickValue(i) <= ScaledMax + (ScaledMax - ScaledMin) * 1e-4;
}

std::optional<std::string> CDiagramAxis::GetTickLabel(std::int32_t i) {
    // The empty result marks the end of the ticks, and MeasureTickLabels stops its walk on it.
    if (GetTickValue(i) > ScaledMax + (ScaledMax - ScaledMin) * 1e-4)
        return std::nullopt;
    try {
        if (i < 0)
            return FormatTickValue(GetTickValue(i));
        const auto index = static_cast<std::size_t>(i);
        // Grows by ten spare entries, so that walking up the ticks does not resize at each one.
        if (index >= m_labels.size())
            m_labels.resize(index + 10);
        // An empty entry means not yet formatted. FormatTickValue gives a blank, not an empty
        // text, for values it cannot show, so those count as cached too.
        if (m_labels[index].empty())
            m_labels[index] = FormatTickValue(GetTickValue(i));
        return m_labels[index];
    } catch (const std::bad_alloc&) {
        // A label that cannot be cached is still formatted.
        try {
            return FormatTickValue(GetTickValue(i));
        } catch (const std::bad_alloc&) {
            return std::nullopt;
        }
    }
}

std::string CDiagramAxis::FormatTickValue(double v) const {
    if (!Logarithmic)
        return WithoutNegativeZero(
            Trimmed(platform::formatC("%*.*lf", LabelWidth, LabelDecimals, v)));
    // On a logarithmic axis v is the exponent, and the label shows the value itself.
    double y = std::pow(10.0, v);
    if (y < 1e-100 || y > 1e100)
        return " ";
    const bool linear = LogMode == kLogLinearInOneDecade;
    const bool fixed = y >= 1e-5 && y <= 1e5;
    int k = 0;
    // In decades the decimals follow the magnitude: with LabelDecimals 1, the exponent -1 gives 2
    // and 1.301 gives -1. The 1e-4 keeps a result just short of a whole number from dropping by
    // one.
    if (fixed)
        k = linear ? LabelDecimals : static_cast<int>(std::floor(LabelDecimals - v + 1e-4));
    else
        k = linear ? static_cast<int>(std::floor(LabelDecimals + v + 1e-4)) : LabelDecimals;
    // Negative decimals mean rounding before the point: with k = -1 the value is rounded to tens,
    // so 20.0001 is printed as 20.
    if (k < 0) {
        const double unit = std::pow(10.0, -k);
        y = std::trunc(y / unit + 0.5) * unit;
        k = 0;
    }
    return Trimmed(fixed ? platform::formatC("%*.*lf", 20, k, y)
                         : platform::formatC("%*.*le", 120, k, y));
}

QSize CDiagramAxis::MeasureTickLabels(const QFont& font, double* ratio) {
    int width = 0;
    int height = 0;
    int labels = 0;
    double sum = 0;
    double smallest = kHuge;
    for (std::int32_t i = 0; i < kMaxTickLabels; ++i) {
        const std::optional<std::string> label = GetTickLabel(i);
        if (!label)
            break;
        const QSize size = platform::MeasureTextExtent(font, label->c_str());
        width = std::max(width, size.width());
        height = std::max(height, size.height());
        if (i >= 1) {
            const double gap = GetTickValue(i) - GetTickValue(i - 1);
            sum += gap;
            smallest = std::min(smallest, gap);
        }
        ++labels;
    }
    // Tells how many labels of equal spacing the closest pair would call for. Five even ticks give
    // 5; ticks at 1, 2, 3, 5 and 10 give about 6.7, because 2 and 3 are only 0.176 apart. Below
    // two labels there is no gap to divide by, so the count is returned.
    if (ratio != nullptr)
        *ratio = labels >= 2 ? (sum + smallest) / smallest : labels;
    return QSize(width, height);
}

QSize CDiagramAxis::MeasureTickLabel(const QFont* font, std::int32_t i) {
    // A null font and a tick beyond the range both measure as zero, so callers need no test of
    // their own.
    if (font == nullptr)
        return QSize(0, 0);
    const std::optional<std::string> label = GetTickLabel(i);
    if (!label)
        return QSize(0, 0);
    return platform::MeasureTextExtent(*font, label->c_str());
}

QFont CDiagramAxis::CreateLabelFont() const {
    return AxisFont(ScreenFontName, PrintFontName, LabelFontSize, FontScale);
}

QFont CDiagramAxis::CreateTitleFont() const {
    return AxisFont(ScreenFontName, PrintFontName, TitleFontSize, FontScale);
}

QPen CDiagramAxis::CreateAxisPen() const {
    const int width =
        LineScale >= 0 ? std::max(1, static_cast<int>(AxisLineWidth * LineScale)) : AxisLineWidth;
    // AxisColor holds red in its lowest byte, then green, then blue.
    QPen pen(QColor(static_cast<int>(AxisColor & 0xFF), static_cast<int>((AxisColor >> 8) & 0xFF),
                    static_cast<int>((AxisColor >> 16) & 0xFF)));
    pen.setWidth(width);
    // Flat ends keep a wide line from reaching past its end points.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void CDiagramAxis::InvalidateLabels() {
    m_labels.clear();
    m_title.reset();
}

// Reads or writes the fields in one fixed sequence, which is the stored format: moving, adding or
// removing one breaks existing archives. The logarithmic tick table and mode are not part of it,
// so a logarithmic axis needs CalculateScale after reading.
bool CDiagramAxis::Exchange(CPropertyArchive& archive) {
    if (!archive.IsStoring())
        InvalidateLabels();
    const auto exchangeUnsigned = [&](std::uint32_t& value) {
        // Passes through a signed value of the same width, which keeps all 32 bits in both
        // directions.
        auto v = static_cast<std::int32_t>(value);
        if (!archive.ExchangeLongBinary(v))
            return false;
        value = static_cast<std::uint32_t>(v);
        return true;
    };
    const auto longs = [&](std::initializer_list<std::int32_t*> values) {
        for (std::int32_t* value : values)
            if (!archive.ExchangeLongBinary(*value))
                return false;
        return true;
    };
    const auto doubles = [&](std::initializer_list<double*> values) {
        for (double* value : values)
            if (!archive.ExchangeDoubleBinary(*value))
                return false;
        return true;
    };
    if (!exchangeUnsigned(UnitScaleMask))
        return false;
    // Each unit is stored as a group of factor, long name and short name, not as three separate
    // arrays.
    for (std::size_t i = 0; i < kUnitScaleCount; ++i)
        if (!doubles({&UnitScales[i]}) || !longs({&UnitLongNameIds[i], &UnitShortNameIds[i]}))
            return false;
    // The chained conditions run strictly from left to right and stop at the first failure,
    // leaving the fields after it untouched.
    return doubles({&FullMax, &FullMin, &DisplayMax, &DisplayMin}) &&
           longs({&LabelWidth, &LabelDecimals, &ActiveScaleIndex, &TickCount}) &&
           doubles({&ActiveScale, &ScaledMin, &ScaledMax, &FirstTick, &LastTick, &TickStep}) &&
           longs({&IntegerTicks, &SnapRangeToTicks, &EqualDivisions}) &&
           exchangeUnsigned(AxisColor) && longs({&AxisLineWidth, &LabelFontSize, &TitleFontSize}) &&
           archive.ExchangeStringBinary(ScreenFontName) &&
           archive.ExchangeStringBinary(PrintFontName) && archive.ExchangeStringBinary(Title) &&
           doubles({&FontScale, &LineScale, &MinimumSpan}) && longs({&Visible, &Logarithmic});
}

bool CDiagramAxis::CopyFrom(const CDiagramAxis& other) {
    // The cached texts belong to the former settings; they are rebuilt on demand, not copied.
    InvalidateLabels();
    UnitScaleMask = other.UnitScaleMask;
    UnitScales = other.UnitScales;
    UnitLongNameIds = other.UnitLongNameIds;
    UnitShortNameIds = other.UnitShortNameIds;
    LogTicks = other.LogTicks;
    FullMax = other.FullMax;
    FullMin = other.FullMin;
    DisplayMax = other.DisplayMax;
    DisplayMin = other.DisplayMin;
    LabelWidth = other.LabelWidth;
    LabelDecimals = other.LabelDecimals;
    ActiveScaleIndex = other.ActiveScaleIndex;
    TickCount = other.TickCount;
    ActiveScale = other.ActiveScale;
    ScaledMin = other.ScaledMin;
    ScaledMax = other.ScaledMax;
    FirstTick = other.FirstTick;
    LastTick = other.LastTick;
    TickStep = other.TickStep;
    IntegerTicks = other.IntegerTicks;
    SnapRangeToTicks = other.SnapRangeToTicks;
    EqualDivisions = other.EqualDivisions;
    AxisColor = other.AxisColor;
    AxisLineWidth = other.AxisLineWidth;
    LabelFontSize = other.LabelFontSize;
    TitleFontSize = other.TitleFontSize;
    FontScale = other.FontScale;
    LineScale = other.LineScale;
    MinimumSpan = other.MinimumSpan;
    Visible = other.Visible;
    Logarithmic = other.Logarithmic;
    LogTickCount = other.LogTickCount;
    LogMode = other.LogMode;
    // The strings come last because only they can fail; after a false result the numeric settings
    // have already been taken over.
    return ScreenFontName.Assign(other.ScreenFontName.GetString()) &&
           PrintFontName.Assign(other.PrintFontName.GetString()) &&
           Title.Assign(other.Title.GetString());
}

} // namespace ostra
