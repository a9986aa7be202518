// The line-scan xy bar's strip, drop-down choices, profile and layout.
#include <data-server/panels/bars/linscan_xy_dialog_bar.h>

#include <data-server/core/profile.h>

#include <algorithm>
#include <limits>

namespace ostra {

namespace {

namespace Lxy = LinscanXyButton;
using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kStatic;

// Offers the modes for placing the scan line and the width and colour it is drawn with. FillStrips
// checks the pictures and then loads the stored width and colour, after which the drop-down
// handlers change the selection and write it back to the profile. The width is held as a 0-based
// item, and the colour as a swatch index backed by m_lastColor for when no swatch is selected.
constexpr std::array<BarButtonSpec, 6> kLineScanXyButtons{{
    {Lxy::kMoveLine, 0, "", 6004, kRadio, kEnabled},
    {Lxy::kSetLine, 0, "", 6014, kRadio, kEnabled},
    {Lxy::kSpline, 0, "", 6011, kRadio, kEnabled},
    {0, 0, nullptr, 0, kStatic, 0},
    {Lxy::kLineWidth, 0, "", 6017, kPush, kEnabled},
    {Lxy::kLineColor, 0, "", 6017, kPush, kEnabled},
}};

constexpr int kLineXyMargin = 4;
constexpr std::int32_t kLargestColor = 0xFFFFFF;

// The stored number, or the default when it is missing or outside [minimum, maximum].
std::int32_t ProfileValueInRange(const char* key, std::int32_t fallback, std::int32_t minimum,
                                 std::int32_t maximum) {
    // Read with the full int32 limits so that the range test below sees the stored number itself:
    // a stored width item of 7 gives the default item 3, not the nearest valid item 5.
    const std::int32_t value = GetProfileLong(LinscanXyProfile::kSection, key, fallback,
                                              std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max());
    return value < minimum || value > maximum ? fallback : value;
}

} // namespace

CLinscanXyDialogBar::CLinscanXyDialogBar() : CToolStripDialogBar(kLineScanXyButtons) {
    // Six rows in one column, the spacer taking a place of its own between the modes and the two
    // drop-down buttons.
    Strip(0).SetArrangement({6, 1, true});
}

bool CLinscanXyDialogBar::FillStrips(const IBarResources& resources) {
    if (!CheckButtonResources(resources))
        return false;
    // Pictures 6017 to 6022 must all exist; a missing one ends the call before the width and
    // colour are touched.
    for (std::int32_t i = 0; i < kWidthCount; ++i)
        if (!resources.HasBitmap(kFirstWidthBitmap + i))
            return false;
    m_widthIndex =
        ProfileValueInRange(LinscanXyProfile::kLineWidth, kDefaultWidthIndex, 0, kWidthCount - 1);
    SelectColor(std::uint32_t(ProfileValueInRange(LinscanXyProfile::kColor,
                                                  std::int32_t(kDefaultColor), 0, kLargestColor)));
    NotifyChanged();
    return true;
}

void CLinscanXyDialogBar::SetLineWidth(std::int32_t width) {
    // Clamped before the step to a 0-based item, so 0 gives item 0 and 9 gives item 5. The profile
    // is not written here, unlike in OnLineWidthChosen.
    m_widthIndex = std::clamp(width, 1, kWidthCount) - 1;
    NotifyChanged();
}

std::uint32_t CLinscanXyDialogBar::GetLineColor() const {
    // A selected swatch takes precedence over m_lastColor, so OnLineColorChosen needs to set only
    // the index.
    return m_colorIndex >= 0 ? kColors[std::size_t(m_colorIndex)] : m_lastColor;
}

void CLinscanXyDialogBar::SelectColor(std::uint32_t color) {
    m_lastColor = color;
    // The default red, 0x0000FF, is found at index 5.
    for (int i = int(kColors.size()) - 1; i >= 0; --i) {
        if (kColors[std::size_t(i)] == color) {
            m_colorIndex = i;
            return;
        }
    }
}

void CLinscanXyDialogBar::OnLineWidthChosen(int index) {
    // An index outside the list, such as -1 for no selection, changes neither the bar nor the
    // profile.
    if (index < 0 || index >= kWidthCount)
        return;
    m_widthIndex = index;
    (void)WriteProfileLong(LinscanXyProfile::kSection, LinscanXyProfile::kLineWidth, index);
    NotifyChanged();
}

void CLinscanXyDialogBar::OnLineColorChosen(int index) {
    if (index < 0 || index >= int(kColors.size()))
        return;
    m_colorIndex = index;
    (void)WriteProfileLong(LinscanXyProfile::kSection, LinscanXyProfile::kColor,
                           std::int32_t(kColors[std::size_t(index)]));
    NotifyChanged();
}

ControlSize CLinscanXyDialogBar::CalcLayout(int, int minHeight) {
    const ControlSize title = MeasuredTitleSize();
    const ControlSize strip = MeasuredStripSize(0);
    const int column = std::max(strip.width, title.width);
    const ControlRect titleRect =
        ControlRect::FromSize({kLineXyMargin, kLineXyMargin}, {column, title.height});
    const ControlRect stripRect = ControlRect::FromSize(
        {kLineXyMargin + (column - strip.width) / 2, titleRect.bottom + kLineXyMargin}, strip);
    // The minimum height only enlarges the bar; the title and strip stay at the top.
    const ControlSize size{stripRect.right + kLineXyMargin,
                           std::max(stripRect.bottom + kLineXyMargin, minHeight)};
    StoreLayout({size, titleRect, {stripRect}});
    return size;
}

} // namespace ostra
