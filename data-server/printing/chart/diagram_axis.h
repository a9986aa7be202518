// CDiagramAxis: one axis of the chart engine. From a full data range, a displayed (zoomed)
// range, a wanted tick count and up to ten unit scalings it computes the unit shown, the tick
// step and values, the label texts with their decimals and field width, and hands out the
// fonts and the pen the diagram draws it with. Linear and decimal-logarithmic scales.
//
// Values given to the axis (ranges) are in data units; everything computed for labels is in
// label units: the data value times the active unit factor on a linear axis, or the decade
// exponent (log10 of the value plus log10 of the factor) on a logarithmic one.
//
// The members are public: the diagram, the relief renderer and the display panes set them
// directly and then call CalculateScale. Invariant: the label and title caches were made after
// the last change of anything a label shows (every such setter drops them).
#pragma once

#include <data-server/core/safe_string.h>

#include <QFont>
#include <QPen>
#include <QSize>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CPropertyArchive;

// How a logarithmic axis places its ticks.
enum AxisLogMode : std::int32_t {
    kLogDecades = 0,          // decades only
    kLogDecadesWith25 = 1,    // decades with 2 and 5
    kLogDecadesWith235 = 2,   // decades with 2, 3 and 5
    kLogLinearInOneDecade = 3 // linear ticks within less than one decade
};

class CDiagramAxis {
public:
    static constexpr int kUnitScaleCount = 10;
    static constexpr int kMaxLogTicks = 50;
    // Walks over the ticks stop here, whatever a range far beyond its step would give.
    static constexpr int kMaxTickLabels = 10000;

    CDiagramAxis();
    virtual ~CDiagramAxis();
    CDiagramAxis(const CDiagramAxis&) = delete;
    CDiagramAxis& operator=(const CDiagramAxis&) = delete;

    // Full range := (min, max), widened when empty or reversed; displayed := full; recalculates.
    bool SetRange(double min, double max);
    // Keeps the displayed range.
    bool SetLogarithmic(bool on);
    // The next four reset the displayed range to the full range and recalculate.
    bool SetMaxTicks(std::int32_t n);
    bool SetAutoTicks();
    bool SetSnapRangeToTicks();
    bool SetEqualDivisions();
    bool CalculateScale();
    // The scale as CalculateScale makes it, with at most `ticks` ticks in place of TickCount, for
    // a drawing whose rectangle cannot hold the wanted count's labels; TickCount keeps the wanted
    // count, and the next CalculateScale gives it again.
    bool CalculateScaleWithTicks(std::int32_t ticks);
    // The tick count of the scale now: DrawnTickCount when thinned, else TickCount.
    std::int32_t ScaleTickCount() const { return DrawnTickCount > 0 ? DrawnTickCount : TickCount; }

    // On a logarithmic axis never below 1e-100.
    double GetDisplayMin() const;
    double GetDisplayMax() const;

    // Indices outside 0..9 are ignored. A factor below 1e-20 in magnitude disables the scaling.
    void SetUnitScale(std::int32_t i, double factor);
    void SetUnitShortName(std::int32_t i, std::int32_t stringId);
    void SetUnitLongName(std::int32_t i, std::int32_t stringId);
    bool SetTitle(const char* text);
    bool SetTitleId(std::int32_t stringId);
    bool SetScreenFontName(const char* face);

    // The title, a blank and "(unit)"; cached, and the cache does not remember which form made
    // it. Nothing when memory runs out.
    std::optional<std::string> GetTitleWithUnit(bool shortName);
    // The same with the unit on a second line; never cached.
    std::optional<std::string> GetTitleWithUnitTwoLines(bool shortName) const;
    // The active scaling's short or long name; nothing when it has none.
    std::optional<std::string> GetUnitName(bool shortName) const;

    // Tick i in label units; on a logarithmic axis -1e100 below and +1e100 beyond the table.
    double GetTickValue(std::int32_t i) const;
    bool IsTickVisible(std::int32_t i) const;
    // The label of tick i; nothing when the tick lies beyond the displayed maximum.
    std::optional<std::string> GetTickLabel(std::int32_t i);
    // The label text of any value in label units (leading and trailing blanks removed).
    std::string FormatTickValue(double v) const;

    // Widest width and highest height of all labels in the font; `ratio` (optional) gets the
    // number of label slots the range holds at the smallest tick spacing.
    QSize MeasureTickLabels(const QFont& font, double* ratio);
    // The extent of label i; (0, 0) without a font or a label.
    QSize MeasureTickLabel(const QFont* font, std::int32_t i);

    QFont CreateLabelFont() const;
    QFont CreateTitleFont() const;
    QPen CreateAxisPen() const;

    // x * f, or x + log10(max(f, 1e-100)) in decades. Inline: every point of every curve
    // passes through it.
    static double ApplyUnitScale(double x, double f, bool inDecades) {
        return inDecades ? x + std::log10(std::max(f, 1e-100)) : x * f;
    }

    // Writes or reads the axis as tagged binary records; false at the first record that fails,
    // the later members left as they were. A reader calls CalculateScale before drawing.
    bool Exchange(CPropertyArchive& archive);
    // Every member but the caches; false when a string copy fails.
    bool CopyFrom(const CDiagramAxis& other);
    void InvalidateLabels();

    std::uint32_t UnitScaleMask = 1;
    std::array<double, kUnitScaleCount> UnitScales{};
    std::array<std::int32_t, kUnitScaleCount> UnitLongNameIds{};
    std::array<std::int32_t, kUnitScaleCount> UnitShortNameIds{};
    double FullMax = 1.0;
    double FullMin = 0.0;
    double DisplayMax = 1.0;
    double DisplayMin = 0.0;
    std::int32_t LabelWidth = 1;
    std::int32_t LabelDecimals = 0;
    std::int32_t ActiveScaleIndex = 0;
    std::int32_t TickCount = 12;
    // Set by CalculateScaleWithTicks, 0 after CalculateScale; not stored with the axis.
    std::int32_t DrawnTickCount = 0;
    double ActiveScale = 1.0;
    double ScaledMin = 0.0;
    double ScaledMax = 1.0;
    double FirstTick = 0.0;
    double LastTick = 1.0;
    double TickStep = 1.0;
    std::int32_t IntegerTicks = 0;
    std::int32_t SnapRangeToTicks = 0;
    std::int32_t EqualDivisions = 0;
    std::uint32_t AxisColor = 0; // COLORREF 0x00BBGGRR
    std::int32_t AxisLineWidth = 1;
    std::int32_t LabelFontSize = 10;
    std::int32_t TitleFontSize = 10;
    CSafeString ScreenFontName;
    CSafeString PrintFontName;
    CSafeString Title;
    double FontScale = -1.0; // negative: screen drawing
    double LineScale = -1.0;
    double MinimumSpan = 0.0;
    std::int32_t Visible = 1;
    std::int32_t Logarithmic = 0;
    std::array<double, kMaxLogTicks> LogTicks{};
    std::int32_t LogTickCount = 0;
    std::int32_t LogMode = kLogDecades;

private:
    void computeLogTicks(double step);

    std::vector<std::string> m_labels; // by tick index; empty entries not made yet
    std::optional<std::string> m_title;
};

} // namespace ostra
