// The scan mean-of-regions bar's state and rules.
#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

using namespace ScanMeanOfRoiBarId;
using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

// Keeps the bar's switches, region rows and two scaling values, and carries control events on to
// the options pipe, the profile or posted commands. The constructor adds the strips, FillStrips
// sets their checks from the options and the profile, and OnCreated loads the cycles and seconds.
// SetRois fills m_rows, which row checks and scrolling then change and IsRoiUsed reads. CalcLayout
// works from m_measures, so these have to be set before it runs.
constexpr const char* kProfileSection = "ScanMeanOfROIs";
constexpr const char* kShowImageKey = "ShowImage";

constexpr std::array<BarButtonSpec, 4> kDiagram{{
    {kAllInOne, 2081, "1", 6117, kRadio, kEnabled},
    {kPerChannel, 2082, "Chan", 6118, kRadio, kEnabled},
    {kPerRoi, 2083, "ROI", 6118, kRadio, kEnabled | kChecked},
    {kMono, 2000, "Mono", 6143, kToggle, kEnabled},
}};
constexpr std::array<BarButtonSpec, 3> kScaling{{
    {kAutomatic, 0, "Automatic", 0, kRadio, kEnabled},
    {kTimeRange, 0, "Time Range", 0, kRadio, kEnabled},
    {kCycles, 0, "Number Cycles", 0, kRadio, kEnabled},
}};
// Copy and save start with state 0, disabled; EnableTableButtons and OnShowTable enable them once
// the table is shown.
constexpr std::array<BarButtonSpec, 4> kImageAndTable{{
    {kShowImage, 0, "Show Image", 6144, kToggle, kEnabled},
    {kShowTable, 2053, "Show Table", 6107, kToggle, kEnabled},
    {kCopyTable, 2054, "Copy Table", 6105, kPush, 0},
    {kSaveTable, 2055, "Save Table", 6106, kPush, 0},
}};

} // namespace

std::int32_t RoiRowCheckId(std::int32_t row) {
    return row >= 0 && row < CScanMeanOfRoiDialogBar::kRows ? kFirstRowCheck + row : 0;
}

CScanMeanOfRoiDialogBar::CScanMeanOfRoiDialogBar() {
    // The order of these calls gives the strips their indices. It must match ScanMeanOfRoiStrip,
    // which CalcLayout uses both to ask for strip sizes and to fill bars.items.
    AddStrip(kDiagram).SetArrangement({1, 6, false});
    AddStrip(kScaling).SetArrangement({3, 1, true});
    AddStrip(kImageAndTable).SetArrangement({2, 2, true});
}

// Runs the same layout function twice: first without extra spacing to learn the height needed,
// then, if minHeight allows, with a quarter of the spare height added to the gaps.
ControlSize CScanMeanOfRoiDialogBar::CalcLayout(int minWidth, int minHeight) {
    namespace S = ScanMeanOfRoiStrip;
    namespace Label = ScanMeanOfRoiLabel;
    constexpr std::int32_t g = 4;
    const ScanMeanOfRoiMeasures& m = m_measures;
    const auto strip = [this](int i) { return MeasuredStripSize(i); };
    const auto label = [&m](int i) { return m.labels[std::size_t(i)]; };
    const ControlSize title = MeasuredTitleSize();
    // X is the content width, the widest of all sections. The 8 in the two scaling sums is one gap
    // between strip and edit field and one between edit field and spin control.
    const std::int32_t X =
        std::max({title.width, label(Label::kDiagram).width, label(Label::kImageAndTable).width,
                  label(Label::kScaling).width, strip(S::kImageAndTable).width,
                  strip(S::kDiagram).width, RoiTableWidth(m.table),
                  strip(S::kScaling).width + m.timeRangeEdit.width + m.spin.width + 8,
                  strip(S::kScaling).width + m.cyclesEdit.width + m.spin.width + 8});
    const std::int32_t width = std::max(minWidth, X + 8);
    // Centres the content. As width is at least X + 8, dx is at least 4: X = 180 and minWidth =
    // 200 give 10.
    const std::int32_t dx = (width - X) / 2;
    const auto at = [](std::int32_t left, std::int32_t top, ControlSize size) {
        return ControlRect{left, top, left + size.width, top + size.height};
    };
    // `d` is added to three gaps: above the table, above the diagram label and above the scaling
    // label. The result is the height used, with a margin of 4 at the foot.
    const auto layOut = [&](std::int32_t d, BarColumnLayout& bars, ScanMeanOfRoiLayout& out) {
        bars.items.assign(3, ControlRect{});
        bars.title = at(dx, 4, {X, title.height});
        out.table = LayOutRoiTable(m.table, dx, bars.title.bottom + g + d);
        std::int32_t y = out.table.scrollBar.bottom + g + d;
        out.labels[Label::kDiagram] = at(dx, y, {X, label(Label::kDiagram).height});
        y = out.labels[Label::kDiagram].bottom;
        bars.items[S::kDiagram] = at(dx, y, strip(S::kDiagram));
        y = bars.items[S::kDiagram].bottom + g + d;
        out.labels[Label::kScaling] = at(dx, y, {X, label(Label::kScaling).height});
        y = out.labels[Label::kScaling].bottom;
        const std::int32_t rowHeight = std::max({strip(S::kScaling).height, m.timeRangeEdit.height,
                                                 m.cyclesEdit.height, m.spin.height});
        bars.items[S::kScaling] = at(dx, y, strip(S::kScaling));
        // Puts a control against a right edge and in the middle of the scaling row. It captures y
        // by reference, so it has to be called before y moves past the row.
        const auto centred = [&](std::int32_t right, ControlSize size) {
            return at(right - size.width, y + (rowHeight - size.height) / 2, size);
        };
        out.timeRangeSpin = centred(dx + X, m.spin);
        // Both spin controls get the same rectangle, since at most one of the two pairs is shown
        // at a time.
        out.cyclesSpin = out.timeRangeSpin;
        out.timeRangeEdit = centred(out.timeRangeSpin.left - g, m.timeRangeEdit);
        out.cyclesEdit = centred(out.cyclesSpin.left - g, m.cyclesEdit);
        y += rowHeight + g;
        // With extra spacing the last section is placed from the foot up, so its strip ends 4
        // above minHeight. The three gaps take at most three quarters of the spare height, so it
        // cannot run into the scaling row: 100 spare gives d = 25, 75 used above and 25 left here.
        if (d > 0)
            y = minHeight - 4 - strip(S::kImageAndTable).height -
                label(Label::kImageAndTable).height;
        out.labels[Label::kImageAndTable] = at(dx, y, {X, label(Label::kImageAndTable).height});
        y = out.labels[Label::kImageAndTable].bottom;
        bars.items[S::kImageAndTable] = at(dx, y, strip(S::kImageAndTable));
        return bars.items[S::kImageAndTable].bottom + 4;
    };
    BarColumnLayout bars;
    ScanMeanOfRoiLayout controls;
    const std::int32_t needed = layOut(0, bars, controls);
    std::int32_t height = needed;
    // The cast drops fractions, so a spare height below 4 gives d = 0 and the sections keep their
    // first positions, while the bar still takes the whole minHeight.
    if (minHeight >= needed) {
        (void)layOut(std::int32_t((minHeight - needed) * 0.25), bars, controls);
        height = std::max(minHeight, needed);
    }
    bars.size = {width, height};
    m_controlLayout = controls;
    StoreLayout(std::move(bars));
    return {width, height};
}

// Returns before any check is touched when the resources are not accepted.
bool CScanMeanOfRoiDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    COptionsPipe& options = OptionsPipe();
    (void)SetCheck(options.IsScalingTypeFixedTimeRange() ? kTimeRange
                   : options.IsScalingTypeFixedCycles()  ? kCycles
                                                         : kAutomatic,
                   true);
    // There is no final else: when the options report none of the three types, the check already
    // in the strip stays, at first the kPerRoi one from kDiagram.
    if (options.IsDiagramTypeOne())
        (void)SetCheck(kAllInOne, true);
    else if (options.IsDiagramTypeChannels())
        (void)SetCheck(kPerChannel, true);
    else if (options.IsDiagramTypeRois())
        (void)SetCheck(kPerRoi, true);
    (void)SetCheck(kShowImage, GetProfileLong(kProfileSection, kShowImageKey, 0, 0, 1) != 0);
    (void)SetCheck(kMono, options.GetMonoDiagram());
    return true;
}

// Each value is read into a local copy and stored only when the pipe reports success, so a failed
// read leaves the member as it was, at first 1000 cycles and 10 seconds.
void CScanMeanOfRoiDialogBar::OnCreated() {
    std::int32_t cycles = m_cycles;
    if (OptionsPipe().GetCycleRange(cycles))
        m_cycles = cycles;
    double seconds = m_seconds;
    if (OptionsPipe().GetSecondsRange(seconds))
        m_seconds = seconds;
    UpdateTimeUnit();
    (void)m_rows.ClampFirstVisible();
    // Passing the button's present state leaves kShowTable as it is and only brings copy and save
    // into line with it.
    EnableTableButtons(IsEnabled(kShowTable) != 0);
    NotifyChanged();
}

void CScanMeanOfRoiDialogBar::SetRois(CVectorOverlayModel* model) {
    (void)m_rows.Build(model, CRoiRowTable::Source::kEnabledElements);
    NotifyChanged();
}

int CScanMeanOfRoiDialogBar::IsRoiUsed(std::int32_t element) const {
    // Without regions the display plots the whole image as region 0.
    if (m_rows.Count() == 0)
        return element == 0 ? 1 : 0;
    if (element < 0)
        return 0;
    // Looks up by model index, not by row number, because disabled elements have no row. With rows
    // for elements 2 and 5, and 5 unchecked, element 2 gives 1 while 5 and 3 give 0.
    const RoiRow* row = m_rows.FindElement(element);
    return row && row->checked ? 1 : 0;
}

void CScanMeanOfRoiDialogBar::EnableTableButtons(bool on) {
    (void)EnableButton(kShowTable, on);
    // Copy and save need both: the table switch enabled and the table shown.
    const bool tableButtons = on && IsChecked(kShowTable);
    (void)EnableButton(kCopyTable, tableButtons);
    (void)EnableButton(kSaveTable, tableButtons);
}

void CScanMeanOfRoiDialogBar::UpdateTimeUnit() {
    COptionsPipe& options = OptionsPipe();
    m_timeFactor = options.IsMeanOfRoisUnitSeconds()   ? 1.0
                   : options.IsMeanOfRoisUnitMinutes() ? 1.0 / 60.0
                                                       : 1.0 / 3600.0;
    NotifyChanged();
}

bool CScanMeanOfRoiDialogBar::OnCommand(std::int32_t id) {
    switch (id) {
    case kAutomatic:
    case kTimeRange:
    case kCycles:
        OnScalingMode();
        return true;
    case kShowImage:
        OnShowImage();
        return true;
    case kShowTable:
        OnShowTable();
        return true;
    // The diagram buttons, the symbol switch and the copy and save buttons end here.
    default:
        return false;
    }
}

// `row` counts from the first visible region: when that is record 3, row 1 changes record 4. An
// empty row changes no record, but the notification and both commands still go out.
void CScanMeanOfRoiDialogBar::OnRowCheck(std::int32_t row, bool checked) {
    if (RoiRow* record = m_rows.Visible(row))
        record->checked = checked;
    NotifyChanged();
    // The record is changed before the commands are posted, so a handler that asks IsRoiUsed gets
    // the new choice.
    PostCommand(kRedrawRois);
    PostCommand(kRecompute);
}

// Reads the mode from the strip's checks, so the strip must have moved its check before this runs.
// Automatic is the fallback when neither of the other two is checked.
void CScanMeanOfRoiDialogBar::OnScalingMode() {
    COptionsPipe& options = OptionsPipe();
    if (IsScalingTimeRange())
        (void)options.SetScalingTypeFixedTimeRange();
    else if (IsScalingCycles())
        (void)options.SetScalingTypeFixedCycles();
    else
        (void)options.SetScalingTypeAutomatic();
    NotifyChanged();
}

// Stores 0 or 1 under the key that FillStrips reads back, so the switch outlives the bar.
void CScanMeanOfRoiDialogBar::OnShowImage() {
    (void)WriteProfileLong(kProfileSection, kShowImageKey, GetCheck(kShowImage) ? 1 : 0);
}

// Unlike EnableTableButtons, leaves the enabled state of kShowTable alone.
void CScanMeanOfRoiDialogBar::OnShowTable() {
    const bool on = IsChecked(kShowTable) != 0;
    (void)EnableButton(kCopyTable, on);
    (void)EnableButton(kSaveTable, on);
}

// Sends the member on, so the field's new value must already be in m_cycles or m_seconds, the
// latter in seconds whatever unit is displayed. Other ids are ignored.
void CScanMeanOfRoiDialogBar::OnValueChanged(std::int32_t editId) {
    if (editId == kCyclesEdit)
        (void)OptionsPipe().SetCycleRange(m_cycles);
    else if (editId == kTimeRangeEdit)
        (void)OptionsPipe().SetSecondsRange(m_seconds);
}

bool CScanMeanOfRoiDialogBar::OnScroll(RoiScrollCode code, std::int32_t thumbPosition) {
    // A notification that leaves the first row where it was, such as a line up at the top, causes
    // no redraw.
    if (!m_rows.Scroll(code, thumbPosition))
        return false;
    NotifyChanged();
    return true;
}

} // namespace ostra
