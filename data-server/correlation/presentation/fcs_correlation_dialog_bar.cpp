// The correlation bar: diagram toggles, legend flags and their layout.
#include <data-server/correlation/presentation/fcs_correlation_dialog_bar.h>

#include <data-server/core/profile.h>

#include <algorithm>

namespace ostra {

namespace {

using ButtonStyle::kToggle;
constexpr std::uint32_t kFcsCorrelationDialogBarOn = ButtonState::kEnabled;

// The order here is that of the strip and differs from kDiagramSwitches, where 1376 comes before
// 1377. This does no harm, since FillStrips sets the toggles by control id and not by position.
constexpr std::array<BarButtonSpec, 4> kToggles{{
    {1374, 0, nullptr, 6210, kToggle, kFcsCorrelationDialogBarOn},
    {1375, 0, nullptr, 6207, kToggle, kFcsCorrelationDialogBarOn},
    {1377, 0, nullptr, 6209, kToggle, kFcsCorrelationDialogBarOn},
    {1376, 0, nullptr, 6208, kToggle, kFcsCorrelationDialogBarOn},
}};

// Toggle 1376 shows the pulse-density histogram and 1377 the count-rate histogram; each takes its
// first state from the key named after the other pane, as the settings always have.
constexpr std::array<FcsProfileSwitch, 4> kDiagramSwitches{{
    {1374, 0, "CountrateDiagram", 1},
    {1375, 0, "CorrelationCurveDiagram", 1},
    {1376, 0, "CountrateHistogram", 0},
    {1377, 0, "PulseDensityHistogram", 0},
}};

// The order must stay that of FcsLettering: m_lettering is filled by position in this table and
// read by the enum's value. The second numbers skip 515, so they cannot be computed from the
// position.
constexpr std::array<FcsProfileSwitch, kFcsLetteringCount> kLetteringSwitches{{
    {1378, 512, "LetteringNumber", 1},
    {1378, 513, "LetteringCarrier", 0},
    {1378, 514, "LetteringChamber", 0},
    {1378, 516, "LetteringKinetics", 0},
    {1378, 517, "LetteringCorType", 0},
}};

constexpr int kFcsCorrelationDialogBarMargin = 4;
constexpr int kFcsCorrelationDialogBarLegendGap = 12;

} // namespace

const std::array<FcsProfileSwitch, 4>& CFcsCorrelationDialogBar::DiagramSwitches() {
    return kDiagramSwitches;
}

const std::array<FcsProfileSwitch, kFcsLetteringCount>&
CFcsCorrelationDialogBar::LetteringSwitches() {
    return kLetteringSwitches;
}

CFcsCorrelationDialogBar::CFcsCorrelationDialogBar() {
    // CalcLayout measures this strip as number 0.
    AddStrip(kToggles).SetArrangement({2, 2, false});
}

// When the resources are refused nothing is read from the profile: the toggles are left alone and
// the lettering flags keep their values, 0 in a new bar.
bool CFcsCorrelationDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    for (const FcsProfileSwitch& entry : kDiagramSwitches)
        (void)SetCheck(entry.controlId, ReadFcsSwitch(kSection, entry) != 0);
    for (std::size_t i = 0; i < kLetteringSwitches.size(); ++i)
        m_lettering[i] = ReadFcsSwitch(kSection, kLetteringSwitches[i]);
    return true;
}

// The checks come in the order of FcsLettering. The flags change even if the profile cannot be
// written, because the result of the write is ignored.
void CFcsCorrelationDialogBar::OnLetteringChecks(
    const std::array<bool, kFcsLetteringCount>& checks) {
    for (std::size_t i = 0; i < checks.size(); ++i) {
        m_lettering[i] = checks[i] ? 1 : 0;
        (void)WriteProfileLong(kSection, kLetteringSwitches[i].key, m_lettering[i]);
    }
}

// Stacks the items from top to bottom, each placed from the bottom of the one before, so the order
// of the steps matters. With a widest item of 100 the bar needs 108; a minimum width of 120 makes
// it 120 wide, with the content starting at x = 10.
ControlSize CFcsCorrelationDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ControlSize strip = MeasuredStripSize(0);
    const ControlSize check = m_measures.checkBox;
    const auto& labels = m_measures.labels;
    int w = std::max({strip.width, check.width, labels[0].width, labels[1].width, labels[2].width});
    const int width = std::max(minWidth, w + 2 * kFcsCorrelationDialogBarMargin);
    const int x = (width - w) / 2;
    // Centres an item within the content width: one 40 wide in a content of 100 at x = 10 starts
    // at 40.
    auto centred = [&](int itemWidth, int top, int height) {
        const int left = x + (w - itemWidth) / 2;
        return ControlRect{left, top, left + itemWidth, top + height};
    };
    FcsCorrelationBarLayout layout;
    layout.labels[0] = centred(w, kFcsCorrelationDialogBarMargin, labels[0].height);
    layout.labels[1] =
        centred(labels[1].width, layout.labels[0].bottom + kFcsCorrelationDialogBarMargin,
                labels[1].height);
    layout.strip = centred(w, layout.labels[1].bottom, strip.height);
    layout.labels[2] = centred(
        labels[2].width, layout.strip.bottom + kFcsCorrelationDialogBarLegendGap, labels[2].height);
    int top = layout.labels[2].bottom + 1;
    for (ControlRect& box : layout.checks) {
        box = centred(check.width, top, check.height);
        top += check.height + 2;
    }
    // The last box ends 5 check heights + 9 below the legend label, which leaves 5 pixels under
    // it. The factor 5 is the number of check boxes and must follow kFcsLetteringCount.
    const int height = std::max(minHeight, layout.labels[2].bottom + 5 * check.height + 14);
    m_layout = layout;
    // The base class receives only the title and the strip; the other labels and the check boxes
    // are found through Layout().
    BarColumnLayout column;
    column.size = {width, height};
    column.title = layout.labels[0];
    column.items = {layout.strip};
    StoreLayout(std::move(column));
    return {width, height};
}

} // namespace ostra
