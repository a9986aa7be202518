// The table bar: colour pickers, column switches and their layout.
#include <data-server/correlation/presentation/fcs_table_dialog_bar.h>

#include <data-server/core/profile.h>

#include <algorithm>

namespace ostra {

namespace {

// The constructor adds this one-button strip once per picker, so all pickers share the command and
// bitmap and differ only by their place.
constexpr std::array<BarButtonSpec, 1> kPicker{
    {{FcsTableBarControl::kColor, 0, nullptr, CFcsTableDialogBar::kPickerBitmap, ButtonStyle::kPush,
      ButtonState::kEnabled}}};

constexpr std::array<std::int32_t, kFcsColorSwatches> kSwatches{
    0x00FFFF, 0x00C0C0, 0x00FF00, 0x00C000, 0x008000, 0x8080FF, 0x0000C0,
    0x000080, 0x800080, 0xFF00FF, 0xFFFF00, 0x808000, 0xFF8080, 0xC00000,
    0x800000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};

// The place is the picker's index: GetSelectionColor reads 0, GetUnsuccessfulFitColor 1,
// GetOutliersColor 2 and GetFixedFitParameterColor 3, so reordering the rows would swap the
// colours. Values are 0x00BBGGRR: 0x8080FF is blue 80, green 80, red FF, a light red.
constexpr std::array<FcsColorPickerSpec, kFcsColorPickers> kPickers{{
    {540, "ColorSelection", 0x800000},
    {541, "ColorUnsuccessfulFit", 0x8080FF},
    {542, "ColorOutliers", 0xFF8080},
    {543, "ColorFixedFitParameter", 0xC0C0C0},
    {544, "ColorAutoCutOff", 0x00FFFF},
}};

constexpr std::int32_t kGroup1 = FcsTableBarControl::kFirstGroup;
constexpr std::int32_t kGroup2 = FcsTableBarControl::kSecondGroup;
// Each row's place must equal its FcsColumn value, whatever its control id: "ColumnResultType"
// (782) is at place 7 because FcsColumn::ResultType is 7. The first group fills places 0 to 7, the
// second 8 to 22, and the hidden column has to stay last because CalcLayout leaves out the last
// place.
constexpr std::array<FcsProfileSwitch, kFcsFirstGroupColumns + kFcsSecondGroupColumns>
    kFcsTableDialogBarColumns{{
        {kGroup1, 520, "ColumnNumber", 1},
        {kGroup1, 521, "ColumnDate", 1},
        {kGroup1, 522, "ColumnTime", 0},
        {kGroup1, 523, "ColumnCarrier", 0},
        {kGroup1, 524, "ColumnChamber", 1},
        {kGroup1, 526, "ColumnKinetics", 1},
        {kGroup1, 527, "ColumnCorrelationType", 1},
        {kGroup1, 782, "ColumnResultType", 1},
        {kGroup2, 746, "CountsPerMolecule", 1},
        {kGroup2, 783, "CountRate", 1},
        {kGroup2, 528, "ColumnComponents", 1},
        {kGroup2, 529, "ColumnDiffusionTime1", 1},
        {kGroup2, 531, "ColumnDiffusionTime2", 1},
        {kGroup2, 533, "ColumnDiffusionTime3", 1},
        {kGroup2, 530, "ColumnParticles1", 1},
        {kGroup2, 532, "ColumnParticles2", 1},
        {kGroup2, 534, "ColumnParticles3", 1},
        {kGroup2, 535, "ColumnNumberParticles", 1},
        {kGroup2, 815, "ColumnCorrelation", 1},
        {kGroup2, 536, "ColumnStructureParameter", 1},
        {kGroup2, 537, "ColumnTripletFraction", 1},
        {kGroup2, 538, "ColumnTripletTime", 1},
        {kGroup2, 539, "ColumnNumberOutliers", 0},
    }};

constexpr FcsProfileSwitch kOrder{FcsTableBarControl::kOrder, 647, "OrderByCorrelation", 0};

constexpr int kFcsTableDialogBarMargin = 4;
constexpr int kSectionGap = 8;

// The places in the column table of a group's check boxes.
std::pair<std::size_t, std::size_t> GroupRange(std::int32_t command) {
    // Half-open ranges: [0, 8) for the first group, [8, 23) for any other command, so callers
    // check the command first.
    if (command == kGroup1)
        return {0, kFcsFirstGroupColumns};
    return {kFcsFirstGroupColumns, kFcsFirstGroupColumns + kFcsSecondGroupColumns};
}

} // namespace

const std::array<std::int32_t, kFcsColorSwatches>& CFcsTableDialogBar::Swatches() {
    return kSwatches;
}
const std::array<FcsColorPickerSpec, kFcsColorPickers>& CFcsTableDialogBar::Pickers() {
    return kPickers;
}
const std::array<FcsProfileSwitch, kFcsFirstGroupColumns + kFcsSecondGroupColumns>&
CFcsTableDialogBar::Columns() {
    return kFcsTableDialogBarColumns;
}
const FcsProfileSwitch& CFcsTableDialogBar::OrderSwitch() {
    return kOrder;
}

CFcsTableDialogBar::CFcsTableDialogBar() {
    for (int i = 0; i < kFcsColorPickers; ++i)
        AddStrip(kPicker);
}

// Nothing is read when the resource check fails: colours, column flags and order flag then keep
// what they had, zeros in a new bar.
bool CFcsTableDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    for (std::size_t i = 0; i < kPickers.size(); ++i)
        m_colors[i] =
            GetProfileLong(kSection, kPickers[i].key, kPickers[i].defaultColor, 0, 0xFFFFFF);
    for (std::size_t i = 0; i < kFcsTableDialogBarColumns.size(); ++i)
        m_columns[i] = ReadFcsSwitch(kSection, kFcsTableDialogBarColumns[i]);
    m_order = ReadFcsSwitch(kSection, kOrder);
    return true;
}

// The colours must come in the order of kPickers. The members change whether or not the profile
// write succeeds.
void CFcsTableDialogBar::OnColorsChosen(const std::array<std::int32_t, kFcsColorPickers>& colors) {
    for (std::size_t i = 0; i < colors.size(); ++i) {
        m_colors[i] = colors[i];
        (void)WriteProfileLong(kSection, kPickers[i].key, colors[i]);
    }
}

void CFcsTableDialogBar::OnColumnGroupChecks(std::int32_t command,
                                             const std::vector<bool>& checks) {
    // Without this check GroupRange would take an unknown command for the second group.
    if (command != kGroup1 && command != kGroup2)
        return;
    const auto [first, end] = GroupRange(command);
    // `checks` counts from the group's first column: for command 1381, checks[0] goes to place 8
    // and checks[14] to place 22, the hidden column. A shorter vector leaves the remaining columns
    // as they were, surplus entries are ignored.
    for (std::size_t i = first; i < end && i - first < checks.size(); ++i) {
        m_columns[i] = checks[i - first] ? 1 : 0;
        (void)WriteProfileLong(kSection, kFcsTableDialogBarColumns[i].key, m_columns[i]);
    }
}

void CFcsTableDialogBar::OnOrderCheck(bool on) {
    m_order = on ? 1 : 0;
    (void)WriteProfileLong(kSection, kOrder.key, m_order);
}

// Stacks the controls from top to bottom with a running `top`, so each block's position depends on
// those above it. SetMeasures has to come first, as all sizes are taken from m_measures; the two
// arguments are lower bounds for the result.
ControlSize CFcsTableDialogBar::CalcLayout(int minWidth, int minHeight) {
    const FcsTableBarMeasures& m = m_measures;
    const ControlSize sw = m.strip;
    const ControlSize lw = m.colorLabel;
    const ControlSize cw = m.checkBox;
    // Strip and label are each centred in this height: with a strip 20 high and a label 13 high
    // the row is 22, the strip starts 1 below its top and the label 4.
    const int row = std::max(sw.height, lw.height) + 2;
    // The content is as wide as its widest item. With titles up to 60, a strip of 40, a colour
    // label of 90 and a check box of 120, w is 40 + 4 + 90 = 134; a minWidth of 200 then gives x =
    // 33.
    const int w = std::max({m.titles[0].width, m.titles[1].width, m.titles[2].width,
                            sw.width + 4 + lw.width, cw.width});
    const int width = std::max(minWidth, w + 2 * kFcsTableDialogBarMargin);
    const int x = (width - w) / 2;
    auto centred = [&](int itemWidth, int top, int height) {
        const int left = x + (w - itemWidth) / 2;
        return ControlRect{left, top, left + itemWidth, top + height};
    };
    FcsTableBarLayout layout;
    layout.titles[0] = centred(w, kFcsTableDialogBarMargin, m.titles[0].height);
    layout.titles[1] = centred(
        m.titles[1].width, layout.titles[0].bottom + kFcsTableDialogBarMargin, m.titles[1].height);
    int top = layout.titles[1].bottom;
    for (int i = 0; i < kFcsFirstGroupColumns; ++i, top += cw.height)
        layout.columns[std::size_t(i)] = centred(cw.width, top, cw.height);
    top += kFcsTableDialogBarMargin;
    // One less than the group's size: the hidden last column gets no row and keeps its default
    // rectangle.
    for (int i = 0; i < kFcsSecondGroupColumns - 1; ++i, top += cw.height)
        layout.columns[std::size_t(kFcsFirstGroupColumns + i)] = centred(cw.width, top, cw.height);
    layout.titles[2] = centred(m.titles[2].width, top + kSectionGap, m.titles[2].height);
    top = layout.titles[2].bottom + kFcsTableDialogBarMargin;
    // Computed from the largest label, so that all strips and all labels line up at the left
    // although the labels differ in width.
    const int rowLeft = x + (w - (sw.width + 4 + lw.width)) / 2;
    for (std::size_t i = 0; i < kPickers.size(); ++i, top += row) {
        const int stripTop = top + (row - sw.height) / 2;
        layout.pickers[i] = {rowLeft, stripTop, rowLeft + sw.width, stripTop + sw.height};
        const ControlSize label = m.colorLabels[i];
        const int labelLeft = rowLeft + sw.width + 4;
        const int labelTop = top + (row - lw.height) / 2;
        layout.colorLabels[i] = {labelLeft, labelTop, labelLeft + label.width,
                                 labelTop + lw.height};
    }
    layout.order = centred(cw.width, top + kSectionGap, cw.height);
    // The controls stay at the top when minHeight is the larger value; the rest remains empty
    // below them.
    const int height = std::max(minHeight, layout.order.top + cw.height + 4);
    m_layout = layout;
    // The base class receives only the size, the first title and the picker rectangles; check
    // boxes, the other titles, colour labels and the order box are found through Layout().
    BarColumnLayout column;
    column.size = {width, height};
    column.title = layout.titles[0];
    column.items.assign(layout.pickers.begin(), layout.pickers.end());
    StoreLayout(std::move(column));
    return {width, height};
}

} // namespace ostra
