// The scan mean-of-regions bar's state and rules.
#include <data-server/panels/bars/scan_mean_of_roi_dialog_bar.h>

#include <data-server/core/profile.h>

#include <array>

namespace ostra {

namespace {

using namespace ScanMeanOfRoiBarId;
using ButtonState::kChecked;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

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
    AddStrip(kDiagram);
    AddStrip(kScaling);
    AddStrip(kImageAndTable);
}

bool CScanMeanOfRoiDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    COptionsPipe& options = OptionsPipe();
    (void)SetCheck(options.IsScalingTypeFixedTimeRange() ? kTimeRange
                   : options.IsScalingTypeFixedCycles()  ? kCycles
                                                         : kAutomatic,
                   true);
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

void CScanMeanOfRoiDialogBar::OnCreated() {
    std::int32_t cycles = m_cycles;
    if (OptionsPipe().GetCycleRange(cycles))
        m_cycles = cycles;
    double seconds = m_seconds;
    if (OptionsPipe().GetSecondsRange(seconds))
        m_seconds = seconds;
    UpdateTimeUnit();
    (void)m_rows.ClampFirstVisible();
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
    const RoiRow* row = m_rows.FindElement(element);
    return row && row->checked ? 1 : 0;
}

void CScanMeanOfRoiDialogBar::EnableTableButtons(bool on) {
    (void)EnableButton(kShowTable, on);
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
    default:
        return false;
    }
}

void CScanMeanOfRoiDialogBar::OnRowCheck(std::int32_t row, bool checked) {
    if (RoiRow* record = m_rows.Visible(row))
        record->checked = checked;
    NotifyChanged();
    PostCommand(kRedrawRois);
    PostCommand(kRecompute);
}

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

void CScanMeanOfRoiDialogBar::OnShowImage() {
    (void)WriteProfileLong(kProfileSection, kShowImageKey, GetCheck(kShowImage) ? 1 : 0);
}

void CScanMeanOfRoiDialogBar::OnShowTable() {
    const bool on = IsChecked(kShowTable) != 0;
    (void)EnableButton(kCopyTable, on);
    (void)EnableButton(kSaveTable, on);
}

void CScanMeanOfRoiDialogBar::OnValueChanged(std::int32_t editId) {
    if (editId == kCyclesEdit)
        (void)OptionsPipe().SetCycleRange(m_cycles);
    else if (editId == kTimeRangeEdit)
        (void)OptionsPipe().SetSecondsRange(m_seconds);
    PostCommand(editId);
}

bool CScanMeanOfRoiDialogBar::OnScroll(RoiScrollCode code, std::int32_t thumbPosition) {
    if (!m_rows.Scroll(code, thumbPosition))
        return false;
    NotifyChanged();
    return true;
}

} // namespace ostra
