// The line-scan display's chart, marker table and table columns.
#include <data-server/analysis/linescan_diagram.h>

#include <data-server/analysis/analysis_errors.h>
#include <data-server/analysis/table_renderer.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/printing/chart/diagram_axis_presets.h>
#include <data-server/printing/chart/diagram_with_text.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace ostra {

namespace {

constexpr std::uint32_t kLinescanCentred = 1; // DT_CENTER
// An absolute tolerance. The limits it is compared against are whole numbers, so neighbouring line
// lengths stay distinct.
constexpr double kSameRange = 1e-10;
constexpr std::int32_t kTableFullScale = 255;
constexpr std::int32_t kPositionDecimals = 2;
// Columns 0 and 1 hold pixel and position, which do not depend on the scanned values, so a refill
// leaves them alone.
constexpr std::int32_t kFirstIntensityColumn = 2;

bool Same(double a, double b) {
    return std::fabs(a - b) <= kSameRange;
}

std::string ChannelColumnTitle(const std::string& name) {
    return std::string(FindResourceText(StringId::kHistogramIntensity)) + "\n" + name;
}

// The values of `data` replaced by `values`: in place when the vector holds as many integers.
bool Refill(CDiagramData& data, const std::vector<std::int32_t>& values) {
    const auto n = static_cast<std::int32_t>(values.size());
    // Refusing another length before anything is written keeps the copy below inside the existing
    // buffer.
    if (data.Count != n)
        return false;
    // Overwriting in place needs an integer buffer that the data object owns; anything else goes
    // through CopyInts.
    if (data.OwnsValues && data.ValueType == kValueInts && data.Values) {
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (n > 0)
            std::memcpy(data.Values, values.data(), values.size() * sizeof(std::int32_t));
        return true;
    }
    return data.CopyInts(values.data(), n, true);
}

bool LinescanDiagramBuildChart(CDiagramWithText& diagram, const LinescanDiagramInput& in,
                               bool quiet) {
    // The grid's present width and pen style are handed back unchanged, so only its visibility and
    // colour are set.
    diagram.SetGrid(true, ProfileDiagramStyle::kGridColour, diagram.GridWidth,
                    diagram.GridPenStyle);
    auto header = std::make_unique<CDiagramText>();
    header->SetFont(ProfileDiagramStyle::kHeaderFont, ProfileDiagramStyle::kHeaderSize);
    (void)header->SetText(FindResourceText(StringId::kLineScanDiagramHeader), kLinescanCentred);
    if (!diagram.AddHeaderText(header, quiet))
        return false;

    // An empty line is charted as one sample, which keeps the axis range at 0 to 0 instead of
    // ending at -1. A line of 512 samples gives 0 to 511.
    const std::int32_t n = std::max(in.samples, 1);
    auto xAxis = std::make_unique<CDiagramAxisInteger>();
    (void)xAxis->SetTitle(FindResourceText(StringId::kLineScanPixelTitle));
    (void)xAxis->SetRange(0.0, n - 1);
    (void)xAxis->SetAutoTicks();
    diagram.SetXAxis(std::move(xAxis));

    auto yAxis = std::make_unique<CDiagramAxisInteger>();
    (void)yAxis->SetTitle(FindResourceText(StringId::kHistogramIntensity));
    (void)yAxis->SetRange(0.0, LinescanFullScale(in.twelveBit));
    (void)yAxis->SetAutoTicks();
    diagram.SetYAxis(std::move(yAxis));

    // Start 0 and step 1 make each x value the pixel index, in the units of the axis set above.
    auto x = std::make_unique<CDiagramData>();
    if (!x->SetImplicitValues(0.0, 1.0, n))
        return false;
    x->SetValid(1);
    if (!diagram.AddXData(x, quiet))
        return false;
    // The result is held back until the end, so markers and remembered ranges are applied even
    // when a curve could not be added.
    const bool added = AddHalvedCurves(diagram, in.curves, quiet);
    ApplyProfileMarkerMode(diagram, in.markersShown, in.markerMode);
    // A copy, because the input is const. Dropping its ranges when the line length or full scale
    // has changed gives up the zoom but keeps the remembered markers.
    ProfileDiagramMemory kept = in.memory.kept;
    if (!LinescanKeepsZoom(in.memory, n, LinescanFullScale(in.twelveBit)))
        kept.ranges.reset();
    RestoreProfileDiagramMemory(diagram, kept);
    return added;
}

} // namespace

std::int32_t LinescanFullScale(bool twelveBit) {
    return twelveBit ? 4096 : 256;
}

// Call this before BuildLinescanDiagram, which clears the diagram and with it the state read here.
// The result travels back in through the input's memory field.
LinescanDiagramMemory RememberLinescanDiagram(const CDiagramWithText& diagram, bool freshAxes,
                                              bool freshMarkers) {
    LinescanDiagramMemory memory;
    memory.kept = RememberProfileDiagram(diagram, freshAxes, freshMarkers);
    // With fresh axes, or without both axes, the full ranges stay unset. LinescanKeepsZoom then
    // answers false and the rebuild shows the whole line.
    if (!freshAxes && diagram.XAxis && diagram.YAxis)
        memory.full =
            LinescanDiagramMemory::FullRanges{diagram.XAxis->FullMin, diagram.XAxis->FullMax,
                                              diagram.YAxis->FullMin, diagram.YAxis->FullMax};
    return memory;
}

bool LinescanKeepsZoom(const LinescanDiagramMemory& memory, std::int32_t samples,
                       std::int32_t fullScale) {
    if (!memory.kept.ranges || !memory.full)
        return false;
    const LinescanDiagramMemory::FullRanges& f = *memory.full;
    // These limits mirror the axis ranges set in LinescanDiagramBuildChart and must change
    // together with them. For 512 samples of 8-bit data they are 0 to 511 and 0 to 256; a switch
    // to 12-bit data expects 4096 and so drops the zoom.
    return Same(f.xMin, 0) && Same(f.xMax, std::max(samples, 1) - 1) && Same(f.yMin, 0) &&
           Same(f.yMax, fullScale);
}

bool BuildLinescanDiagram(CDiagramWithText& diagram, const LinescanDiagramInput& input,
                          bool quiet) {
    diagram.Clear();
    // A thrown allocation failure and a false return both fall through to the same low-memory
    // report.
    try {
        if (LinescanDiagramBuildChart(diagram, input, quiet))
            return true;
    } catch (const std::bad_alloc&) {
    }
    ReportError(QuietIf(quiet, AnalysisError::kLowMemory));
    return false;
}

bool RefillLinescanCurves(CDiagramWithText& diagram, std::span<const ProfileCurve> curves) {
    // Each curve of the build in its channel's colour: another choice of channels fails.
    if (diagram.YData.size() != curves.size())
        return false;
    // All colours are compared before the second loop writes, so a changed channel choice is
    // noticed while the chart still holds its old values.
    for (std::size_t k = 0; k < curves.size(); ++k) {
        CDiagramData* y = diagram.GetYData(static_cast<std::int32_t>(k));
        // The build draws each curve in its halved colour, so the channel's colour has to be
        // halved before comparing.
        if (!y || y->Color != HalvedColour(curves[k].colour))
            return false;
    }
    for (std::size_t k = 0; k < curves.size(); ++k)
        if (!Refill(*diagram.GetYData(static_cast<std::int32_t>(k)), curves[k].values))
            return false;
    return true;
}

std::optional<MarkerTableTexts> LinescanMarkerTableTexts(const CDiagramWithText& diagram,
                                                         std::span<const std::string> names,
                                                         double voxelSizeX) {
    return ChartMarkerTableTexts(diagram, names, MarkerDistanceScale{voxelSizeX, 1.0});
}

bool AddLinescanColumns(CTableRenderer& table, std::span<const ProfileCurve> curves,
                        std::int32_t samples, double voxelSizeX, bool quiet) {
    // Unlike the chart, which has at least one sample, the table may have no rows; a negative
    // count is treated as none.
    const std::int32_t n = std::max(samples, 0);
    try {
        auto pixels = std::make_unique<CDiagramData>();
        (void)pixels->SetImplicitValues(0.0, 1.0, n);
        pixels->SetValid(1);
        auto pixelAxis = std::make_unique<CDiagramAxisInteger>();
        (void)pixelAxis->SetTitle(FindResourceText(StringId::kLineScanPixelColumn));
        (void)pixelAxis->SetRange(0.0, n);
        // The order of the AddColumn calls fixes the column numbers: pixel 0, position 1,
        // intensities from 2. RefillLinescanColumns relies on it through kFirstIntensityColumn.
        if (!table.AddColumn(pixels, std::move(pixelAxis), quiet))
            return false;

        // Row k stands for k times the voxel size: at 2e-7 per pixel, row 10 is at 2e-6.
        auto positions = std::make_unique<CDiagramData>();
        (void)positions->SetImplicitValues(0.0, voxelSizeX, n);
        positions->SetValid(1);
        auto positionAxis = std::make_unique<CDiagramAxisMicrometers>();
        (void)positionAxis->SetTitle(FindResourceText(StringId::kLineScanPositionColumn));
        (void)positionAxis->SetRange(0.0, n * voxelSizeX);
        positionAxis->LabelDecimals = kPositionDecimals;
        if (!table.AddColumn(positions, std::move(positionAxis), quiet))
            return false;

        for (const ProfileCurve& curve : curves) {
            auto values = std::make_unique<CDiagramData>();
            if (!values->CopyInts(curve.values.data(),
                                  static_cast<std::int32_t>(curve.values.size()), quiet))
                return false;
            values->SetValid(1);
            auto axis = std::make_unique<CDiagramAxisInteger>();
            (void)axis->SetTitle(ChannelColumnTitle(curve.name).c_str());
            (void)axis->SetRange(0.0, kTableFullScale);
            if (!table.AddColumn(values, std::move(axis), quiet))
                return false;
        }
    } catch (const std::bad_alloc&) {
        ReportError(QuietIf(quiet, AnalysisError::kLowMemory));
        return false;
    }
    return true;
}

bool RefillLinescanColumns(CTableRenderer& table, std::span<const ProfileCurve> curves) {
    // Three curves need exactly five columns. With another count the loop would miss intensity
    // columns or ask for ones that do not exist.
    if (table.GetColumnCount() != kFirstIntensityColumn + static_cast<std::int32_t>(curves.size()))
        return false;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        CDiagramData* data =
            table.GetColumnData(kFirstIntensityColumn + static_cast<std::int32_t>(k));
        if (!data || !Refill(*data, curves[k].values))
            return false;
    }
    return true;
}

} // namespace ostra
