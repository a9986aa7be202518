// The scan and system information layout.
#include <data-server/recording/status_layout.h>

#include <algorithm>

namespace ostra {

namespace {

namespace S = StatusLayoutSize;

// Builds the window's layout from top to bottom in one pass. LayOutStatus walks the row options in
// a fixed order and hands each row's text to Rows, which adds the cells and moves down; the bottom
// fields and the needed client size then follow from where the rows ended. Nothing is drawn here:
// the result is a list of rectangles and texts, which StatusLayoutText can also write out.
constexpr std::int32_t kRamColour = 0xFF0000;
constexpr std::int32_t kPageFileColour = 0x0000FF;
constexpr std::int32_t kDiskColour = 0x007F00;

// Keeps the vertical position and appends to the caller's layout, which must outlive it. Each row
// adds a label cell followed by exactly one other cell, and StatusLayoutText relies on that
// pairing.
class Rows {
public:
    explicit Rows(StatusLayout& layout) : m_layout(layout) {}

    void Skip(std::int32_t pixels) { m_y += pixels; }
    std::int32_t Y() const { return m_y; }

    void Text(std::string label, std::string value) {
        AddLabel(std::move(label), S::kRowHeight);
        m_layout.cells.push_back(
            {StatusCellKind::Value, ValueRect(S::kRowHeight), std::move(value), 0.0, 0});
        // Moves down last, because the label and value rectangles are both taken from the current
        // position.
        Next(S::kRowHeight);
    }
    void Bar(std::string label, const StatusMemory& memory, std::int32_t colour) {
        AddLabel(std::move(label), S::kRowHeight);
        m_layout.cells.push_back({StatusCellKind::MemoryBar, ValueRect(S::kRowHeight),
                                  FreeMemoryText(memory.freeMegabytes), memory.usedFraction,
                                  colour});
        Next(S::kRowHeight);
    }
    void Switch(std::int32_t controlHeight) {
        // A control taller than a text row stretches the whole row, label included, so the next
        // row does not overlap it.
        const std::int32_t height = std::max(S::kRowHeight, controlHeight);
        AddLabel("Image Memory", height);
        m_layout.cells.push_back(
            {StatusCellKind::MemorySwitch, ValueRect(height), std::string(), 0.0, 0});
        Next(height);
    }

private:
    static constexpr std::int32_t kLabelX = S::kMargin;
    // 9 + 105 + 1 = 115, so value cells run from 115 to 345.
    static constexpr std::int32_t kValueX = S::kMargin + S::kLabelWidth + S::kGap;

    void AddLabel(std::string label, std::int32_t height) {
        m_layout.cells.push_back({StatusCellKind::Label,
                                  {kLabelX, m_y, kLabelX + S::kLabelWidth, m_y + height},
                                  std::move(label),
                                  0.0,
                                  0});
    }
    FrameRect ValueRect(std::int32_t height) const {
        return {kValueX, m_y, kValueX + S::kValueWidth, m_y + height};
    }
    void Next(std::int32_t height) { m_y += height + S::kGap; }

    StatusLayout& m_layout;
    std::int32_t m_y = 0;
};

// Goes by the options alone: a laser row switched on with no lasers listed still counts.
bool AnyScanRow(const StatusRowsShown& s) {
    return s.objective || s.pixelDepth || s.stackSize || s.scaling || s.scanTime || s.laser ||
           s.wavelength || s.position || s.average;
}

bool AnyMemoryRow(const StatusRowsShown& s) {
    return s.nextScan || s.freeRam || s.freePageFile || s.freeDisk || s.memoryType;
}

} // namespace

StatusLayout LayOutStatus(const StatusFigures& f) {
    StatusLayout layout;
    Rows rows(layout);
    const StatusRowsShown& shown = f.shown;
    if (AnyScanRow(shown))
        rows.Skip(S::kMargin);
    if (shown.objective)
        rows.Text("Objective", f.objective);
    if (shown.pixelDepth)
        rows.Text("Pixel Depth", PixelDepthText(f.grabSampleType));
    if (shown.stackSize) {
        // The depth spans the gaps between planes, one fewer than the planes: 11 planes 0.5 µm
        // apart give 5.00 µm. For a single plane it is 0 and is not shown.
        rows.Text("Stack Size [\u00b5m]",
                  MicrometreSizeText(f.samples * f.sampleSpacing, f.lines * f.lineSpacing,
                                     (f.planes - 1) * f.planeSpacing, f.planes));
        rows.Text("              [Pixel]", PixelSizeText(f.samples, f.lines, f.planes));
    }
    if (shown.scaling)
        rows.Text("Scaling",
                  MicrometreSizeText(f.sampleSpacing, f.lineSpacing, f.planeSpacing, f.planes));
    if (shown.scanTime)
        rows.Text("Scan Time", ScanTimeText(f.scanTime));
    if (shown.laser) {
        // Only the first laser carries the caption; the others get an empty label cell, which
        // keeps the cells in pairs.
        bool first = true;
        for (const StatusLaser& laser : f.lasers) {
            rows.Text(first ? "Laser Units" : "",
                      LaserText(laser.name, laser.power, laser.acquire));
            first = false;
        }
    }
    if (shown.wavelength) {
        bool first = true;
        for (const StatusWavelength& w : f.wavelengths) {
            rows.Text(first ? "Wavelength" : "", WavelengthText(w.wavelength, w.power, w.acquire));
            first = false;
        }
        // Still true only when the loop added no row, so the caption appears even without a
        // wavelength.
        if (first)
            rows.Text("Wavelength", kNoActiveWavelength);
    }
    if (shown.position)
        rows.Text("Stage Position", StagePositionText(f.x, f.y, f.z));
    if (shown.average)
        rows.Text("Average", AverageText(f.frameSum, f.frameAverage, f.lineAverage));

    if (AnyMemoryRow(shown))
        rows.Skip(S::kMargin - S::kGap);
    if (shown.nextScan) {
        // A copy, as the figures are const. Its mode is a view into f.scanMode, which lasts for
        // the whole call.
        NextScanSize next = f.nextScan;
        next.scanMode = f.scanMode;
        rows.Text("Next Scan", NextScanText(next));
    }
    if (shown.freeRam)
        rows.Bar("RAM", f.ram, kRamColour);
    if (shown.freePageFile)
        rows.Bar("Pagefile", f.pageFile, kPageFileColour);
    if (shown.freeDisk)
        for (const StatusMemory& disk : f.disks)
            rows.Bar(disk.name, disk, kDiskColour);
    if (shown.memoryType)
        rows.Switch(f.memorySwitchHeight);

    // 9 + 105 + 1 + 230 + 9 = 354, the full client width.
    const std::int32_t right = S::kMargin + S::kLabelWidth + S::kGap + S::kValueWidth + S::kMargin;
    const std::int32_t top = rows.Y() + S::kMargin;
    const std::int32_t bottom = top + S::kRowHeight;
    // The bottom line is placed from the right: time from 297 to 352, date from 241 to 296, and
    // the mode field takes what is left, from 2 to 240. With no rows at all, top is 9 and bottom
    // 26.
    layout.timeField = {right - 2 - S::kFieldWidth, top, right - 2, bottom};
    layout.dateField = {layout.timeField.left - S::kGap - S::kFieldWidth, top,
                        layout.timeField.left - S::kGap, bottom};
    layout.modeField = {2, top, layout.dateField.left - S::kGap, bottom};
    layout.clientNeeded = {0, 0, right, bottom + 2};
    return layout;
}

std::string StatusLayoutText(const StatusLayout& layout) {
    std::string text;
    for (const StatusCell& cell : layout.cells) {
        // A label leaves the line open and the cell after it ends the line. The memory switch has
        // no text, so its line stops after the separator.
        if (cell.kind == StatusCellKind::Label) {
            text += cell.text;
            text += " | ";
        } else {
            text += cell.text;
            text += '\n';
        }
    }
    return text;
}

} // namespace ostra
