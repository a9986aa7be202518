// The area-measure pane's tool table, formats, result texts, notices and area colour.
#include <data-server/analysis/histogram_area_measure.h>

#include <data-server/analysis/colocalisation_tools.h>
#include <data-server/core/string_table.h>
#include <data-server/core/text_table.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace ostra {

namespace {

namespace Histo = HistogramBarId;
namespace Coloc = ColocalisationBarControl;

// Both bars name their drawing tools alike; the histogram's tools take the colocalisation table.
static_assert(Histo::kSelection == Coloc::kSelectionTool &&
              Histo::kRectangle == Coloc::kRectangleTool &&
              Histo::kClosedPolyline == Coloc::kClosedPolylineTool &&
              Histo::kCircle == Coloc::kCircleTool &&
              Histo::kClosedFreeShape == Coloc::kClosedFreeShapeTool &&
              Histo::kEllipse == Coloc::kEllipseTool && Histo::kFloodFill == Coloc::kFloodFill);

// Holds the decisions and texts of the area pane as functions that keep no state, so each result
// follows from the arguments and the text resources. Format words are built by setting the
// line-per-plane bits on a display kind. Pixel counts decide between a direct and a queued notice,
// and whether an unfinished shape is measured. Result texts go either into a table or into one
// tab-separated string.
constexpr std::int32_t kLinePerPlaneForm = 0x2001;
constexpr std::int64_t kMeasurementSendPixels = 0x200000;
constexpr std::int64_t kMeasureWhileChangingPixels = 0x100000;
constexpr double kAreaShare = 0.9;

// The bits are set by OR, so the display kind survives: 0x60 becomes 0x2061.
std::int32_t LineForm(std::int32_t word, bool linePerPlane) {
    return linePerPlane ? word | kLinePerPlaneForm : word;
}

// Takes one byte out of the colour, scales it and puts it back at the same place. The cast cuts
// the fraction: 255 gives 229.5, stored as 229.
std::uint32_t ScaledComponent(std::uint32_t colour, int shift) {
    const auto component = static_cast<double>((colour >> shift) & 0xFF);
    return static_cast<std::uint32_t>(component * kAreaShare) << shift;
}

bool AppendFormatted(std::string& out, const char* format, double value) {
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, value);
    // snprintf returns the length it needed, so a value that reaches the buffer size means the
    // text was cut. In that case out is left as it was.
    if (n < 0 || std::size_t(n) >= sizeof text)
        return false;
    out += text;
    return true;
}

} // namespace

std::int32_t HistogramToolFor(const std::function<bool(std::int32_t button)>& isChecked) {
    // Passing the ids straight on relies on the static_assert above: a button id changed in only
    // one bar stops the build instead of selecting a wrong tool.
    return ColocalisationToolFor(isChecked);
}

std::int32_t HistogramAreaFormatWord(HistogramAreaFormat format, bool linePerPlane) {
    switch (format) {
    case HistogramAreaFormat::kPlain:
        // The plain image ignores linePerPlane; the other formats pass through LineForm.
        return 0;
    case HistogramAreaFormat::kMeasure:
        return LineForm(kHistogramMeasureKind, linePerPlane);
    case HistogramAreaFormat::kInk:
        return LineForm(kHistogramInkKind, linePerPlane);
    case HistogramAreaFormat::kScatterMarked:
        return LineForm(0x50, linePerPlane);
    }
    return 0;
}

std::int32_t HistogramScatterFormatWord(bool linePerPlane) {
    return LineForm(0x90, linePerPlane);
}

bool FillHistogramAreaResultTable(CTextTable& table, double area, double deviation, double mean) {
    const std::vector<std::string> lines = HistogramResultLines(area, deviation, mean);
    // The line count is tested first, so a wrong count leaves the table unresized. A cell that
    // fails later leaves the earlier rows filled.
    if (lines.size() != 3 || !table.Resize(3, 1))
        return false;
    for (std::size_t row = 0; row < lines.size(); ++row)
        if (!table.SetCell(static_cast<std::int32_t>(row), 0, lines[row].c_str()))
            return false;
    return true;
}

std::string HistogramAreaCopyText(double area, double deviation, double mean) {
    const auto label = [](std::uint32_t id) { return std::string(FindResourceText(id)) + "\t"; };
    std::string text = label(StringId::kHistogramCopyMeanLabel);
    text += std::to_string(ColocalisationWholeNumber(mean)) + "\r\n";
    text += label(StringId::kHistogramCopyDeviationLabel);
    text += std::to_string(ColocalisationWholeNumber(deviation)) + "\r\n";
    text += label(StringId::kHistogramCopyAreaLabel);
    // The area comes in square metres. 2.5e-6 is shown as 2.5000 square millimetres, 5e-9 as
    // 5000.00 square micrometres; exactly 1e-8 still takes the smaller unit.
    const bool millimetres = area > 1e-8;
    // A failed area gives up the whole text, mean and deviation included, so no partial result is
    // copied.
    if (!AppendFormatted(text, millimetres ? "%.4lf" : "%.2lf", area * (millimetres ? 1e6 : 1e12)))
        return {};
    text += "\t";
    text += FindResourceText(millimetres ? StringId::kHistogramAreaMillimetreUnit
                                         : StringId::kHistogramAreaMicrometreUnit);
    return text;
}

HistogramNotice HistogramMeasurementNotice(std::int64_t samples, std::int64_t lines,
                                           std::int64_t channels) {
    // The limit itself is still sent: 1024 x 1024 x 2 gives 2097152 and is sent, three channels
    // are posted. The 64-bit factors keep large images from wrapping at 32 bits.
    return samples * lines * channels > kMeasurementSendPixels ? HistogramNotice::kPost
                                                               : HistogramNotice::kSend;
}

bool HistogramOverlayChangeMeasures(bool shapesChanged, bool shapesChanging, bool maskMode,
                                    std::int64_t sectionPixels) {
    if (shapesChanged)
        return true;
    // The size limit holds back only unfinished changes in mask mode; the finished change has
    // already returned true above, so a large section is measured once the change ends.
    return shapesChanging && (!maskMode || sectionPixels <= kMeasureWhileChangingPixels);
}

std::uint32_t HistogramAreaColour(std::uint32_t maskColour) {
    // Only the low 24 bits are carried over, so anything in the top byte is dropped: 0xFF0000
    // becomes 0xE50000.
    return ScaledComponent(maskColour, 0) | ScaledComponent(maskColour, 8) |
           ScaledComponent(maskColour, 16);
}

} // namespace ostra
