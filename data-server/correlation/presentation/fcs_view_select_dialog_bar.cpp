// The view select bar's strip.
#include <data-server/correlation/presentation/fcs_view_select_dialog_bar.h>

#include <array>

namespace ostra {

namespace {

using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kStatic;
using ButtonStyle::kToggle;
constexpr std::uint32_t kFcsViewSelectDialogBarOn = ButtonState::kEnabled;

// The first number of a row is the button's id, the one FcsViewSelectButton names. The eight view
// buttons are kRadio, so CheckButton on one puts the others off; 1371 is the one toggle, which
// IsColumnsOn reads. Close (1470) alone starts enabled: the rest stay unusable until a view
// enables them.
constexpr std::array<BarButtonSpec, 20> kFcsViewSelectDialogBarButtons{{
    {1470, 2184, nullptr, 0, kPush, kFcsViewSelectDialogBarOn},
    {0, 0, nullptr, 0, kStatic, 0},
    {1361, 2146, nullptr, 6194, kRadio, 0},
    {1362, 2147, nullptr, 6195, kRadio, 0},
    {1487, 6258, nullptr, 6258, kRadio, 0},
    {1363, 2148, nullptr, 6196, kRadio, 0},
    {1364, 2149, nullptr, 6197, kRadio, 0},
    {1365, 2150, nullptr, 6199, kRadio, 0},
    {1366, 2151, nullptr, 6198, kRadio, 0},
    {1367, 2152, nullptr, 6200, kRadio, 0},
    {0, 0, nullptr, 0, kStatic, 0},
    {1368, 2153, nullptr, 6201, kPush, 0},
    {1369, 2154, nullptr, 6202, kPush, 0},
    {1370, 2155, nullptr, 6204, kPush, 0},
    {0, 0, nullptr, 0, kStatic, 0},
    {1371, 2156, nullptr, 6203, kToggle, 0},
    {1372, 2157, nullptr, 6205, kPush, 0},
    {1373, 2158, nullptr, 6206, kPush, 0},
    {0, 0, nullptr, 0, kStatic, 0},
    {1546, 2071, nullptr, 6095, kPush, 0},
}};

constexpr int kGapBelowTitle = 4;
constexpr int kFcsViewSelectDialogBarMargin = 4;

} // namespace

CFcsViewSelectDialogBar::CFcsViewSelectDialogBar() {
    AddStrip(kFcsViewSelectDialogBarButtons);
}

bool CFcsViewSelectDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

// The strip is the column's single item, so items.front() is its rectangle and exists whatever the
// size.
ControlSize CFcsViewSelectDialogBar::CalcLayout(int minWidth, int minHeight) {
    const BarColumnItem strip{MeasuredStripSize(0), kGapBelowTitle};
    BarColumnLayout layout = LayOutBarColumn(minWidth, minHeight, MeasuredTitleSize(), {&strip, 1});
    ControlRect& placed = layout.items.front();
    // The stretch needs room for strip and margin: a strip ending at 300 is stretched from a
    // minHeight of 304 on, and in a column 310 high it then ends at 306. With less height it keeps
    // its measured size.
    if (minHeight >= placed.bottom + kFcsViewSelectDialogBarMargin)
        placed.bottom = layout.size.height - kFcsViewSelectDialogBarMargin;
    // Copied first, because the layout is moved away on the next line.
    const ControlSize size = layout.size;
    StoreLayout(std::move(layout));
    return size;
}

} // namespace ostra
