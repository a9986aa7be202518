// CFcsDiagramModel: what one diagram pane of a correlation window draws, rebuilt from the
// document's data container on every change: which curves (the selection, else the current
// curve), in which colours, on which axes, with which legend texts; the fit diagram's model curve
// and fit-range markers and the fit-deviation diagram's residuals. The chart it fills belongs to
// the pane; "no chart" (the pane paints white) is a flag, the chart then emptied.
//
// Points whose lag, time, class or value is not finite never reach a chart: a curve read from
// the measurement's shared buffers may hold anything.
//
// User-interface thread only; the container locks itself per call, the chart holds copies.
#pragma once

#include <data-server/printing/chart/diagram_with_text.h>

#include <QFont>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CFcsCorrelationDialogBar;
class CFcsDataContainer;

enum class FcsDiagramKind : int {
    CountRate,
    Correlation,
    PulseDensity,       // draws the histogram stored as count-rate histogram
    CountRateHistogram, // draws the histogram stored as pulse-density histogram
    Fit,
    FitDeviation,
};

// Colour families: 0 auto-correlation of channel 1, 1 of another channel, 2 cross-correlation,
// 3 model and residuals.
inline constexpr int kFcsCurveKinds = 4;
// 0x00BBGGRR of the n-th curve of a kind; black without a correlation bar.
std::uint32_t FcsCurveColor(int kind, int n, bool hasBar = true);

struct FcsCurveAddress {
    std::int32_t index = -1; // correlation index
    std::int32_t repeat = 0; // -1: the average
    std::int32_t channel = 0;
    friend bool operator==(const FcsCurveAddress&, const FcsCurveAddress&) = default;
};

struct FcsDiagramCurve {
    FcsCurveAddress address;
    int kind = 0;
    int n = 0;
    std::uint32_t color = 0;
    std::int32_t points = 0;
};

// What a rebuild reads besides the container.
struct FcsDiagramContext {
    const CFcsCorrelationDialogBar* bar = nullptr; // null: nothing is rebuilt
    bool hasTable = false;                         // the legend may number the rows
    bool orderByCorrelation = false;               // the table's row order
};

// The row of a curve in the result table (repeat -1: the average row, or the only row of a
// single repeat); -1 when the curve has none.
std::int32_t FindResultRow(CFcsDataContainer& data, std::int32_t index, std::int32_t repeat,
                           bool orderByCorrelation);

// The chamber piece of a legend: the chamber's row letter (a number from row 26 on) and column
// when the position lies in a chamber grid, else the position's number; empty when neither is
// known.
std::string FormatChamberPiece(std::int32_t chamber, std::int32_t row, std::int32_t column,
                               std::int32_t position);

// The legend of the last drawing: its font, the band's size and how its entries sit.
struct FcsLegendLayout {
    QFont font;
    double fontSize = 0;          // the standard font's size
    std::int32_t textWidth = 0;   // the widest text
    std::int32_t sampleWidth = 0; // the widest curve sample
    std::int32_t entryWidth = 0;
    std::int32_t rowHeight = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    ChartRect band; // empty: no legend
};

class CFcsDiagramModel {
public:
    static constexpr std::int32_t kLegendTextLimit = 255;
    static constexpr std::uint32_t kGridColor = 0xD0D0D0;
    static constexpr std::int32_t kFontSize = 9;

    CFcsDiagramModel(FcsDiagramKind kind, CDiagramWithText& chart);

    FcsDiagramKind Kind() const { return m_kind; }
    // Curves are correlation curves (else channel curves of the measurements' count rates and
    // histograms).
    bool PerCorrelation() const;
    bool HasLegend() const;
    bool HasChart() const { return m_hasChart; }
    CDiagramWithText& Chart() { return m_chart; }
    const std::vector<FcsDiagramCurve>& Curves() const { return m_curves; }

    // Rebuilds quietly; false when nothing could be drawn (then no chart, except that without a
    // correlation bar the chart stays as it was).
    bool Rebuild(CFcsDataContainer& data, const FcsDiagramContext& context);
    // One curve's finite points: values and X positions; the count.
    std::int32_t GetCurve(CFcsDataContainer& data, const FcsCurveAddress& address,
                          std::vector<double>& values, std::vector<double>& xs) const;

    // One text per curve of the last rebuild; none when one would overflow its 255 characters.
    std::optional<std::vector<std::string>> BuildLegendTexts(CFcsDataContainer& data,
                                                             const FcsDiagramContext& context);
    std::optional<std::string> FormatLegendText(CFcsDataContainer& data,
                                                const FcsDiagramContext& context,
                                                const FcsCurveAddress& address) const;
    // The legend for `rect`'s width at `scale` (negative: the screen): the band at the bottom.
    FcsLegendLayout LayoutLegend(const std::vector<std::string>& texts, const ChartRect& rect,
                                 double scale) const;
    // Draws it; the plot keeps what lies above the band.
    ChartRect DrawLegend(QPainter& painter, const std::vector<std::string>& texts,
                         const FcsLegendLayout& layout);
    // The legend and the chart into `rect` at the given enlargements (negative: the screen).
    bool Render(QPainter& painter, const ChartRect& rect, double fontScale, double lineScale,
                const std::vector<std::string>& texts);
    const FcsLegendLayout& LastLegend() const { return m_lastLegend; }

    // Fit diagram: the markers' indices into the design record of the current curve; true when
    // stored (the fit range changed, command 1469 follows).
    bool StoreFitRange(CFcsDataContainer& data);
    // Command 1469: the markers follow the design record.
    bool UpdateFitRangeMarkers(CFcsDataContainer& data);

private:
    bool RebuildCurves(CFcsDataContainer& data, const FcsDiagramContext& context);
    bool RebuildFit(CFcsDataContainer& data, const FcsDiagramContext& context);
    bool RebuildDeviation(CFcsDataContainer& data, const FcsDiagramContext& context);
    // A fresh chart and the current curve's points; a result when the rebuild ends there.
    std::optional<bool> StartFitRebuild(CFcsDataContainer& data, FcsCurveAddress& current,
                                        std::vector<double>& values, std::vector<double>& lags);
    // A fresh chart with the panes' settings.
    void ResetChart();
    void DropChart();
    void AddCurve(CFcsDataContainer& data, const FcsCurveAddress& address, int kind, bool hasBar);
    // Vector pair i gets the points in the colour.
    void StoreVectors(std::size_t i, const std::vector<double>& xs,
                      const std::vector<double>& values, std::uint32_t color);
    bool SetAxes(bool fresh);
    std::unique_ptr<CDiagramAxis> MakeXAxis() const;
    std::unique_ptr<CDiagramAxis> MakeYAxis() const;
    void SetFitMarkers(std::int32_t points, std::int32_t skipStart, std::int32_t skipEnd);

    FcsDiagramKind m_kind;
    CDiagramWithText& m_chart;
    bool m_hasChart = false;
    std::vector<FcsDiagramCurve> m_curves;
    std::array<int, 3> m_running{};
    double m_xMin = 0, m_xMax = 0, m_yMin = 0, m_yMax = 0;
    // The points of the curve being added, kept from one to the next to keep their storage.
    std::vector<double> m_values, m_xs;
    FcsLegendLayout m_lastLegend;
    // The legend font of the last layout: making one measures the face.
    mutable std::optional<QFont> m_legendFont;
    mutable double m_legendFontSize = 0;
};

// The kind of a correlation's curves: 2 cross-correlation, 0 auto-correlation of channel 1, else 1.
int FcsCorrelationKind(CFcsDataContainer& data, std::int32_t index);

} // namespace ostra
