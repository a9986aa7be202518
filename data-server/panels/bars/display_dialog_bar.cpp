// The display bar's buttons and the window types they switch to.
#include <data-server/panels/bars/display_dialog_bar.h>

#include <array>

namespace ostra {

namespace {

using ButtonStyle::kRadio;

// Each row holds id, label id, text, bitmap, style and state, then the window type. The null text
// makes Label() use the string table, and state 0 sets neither the checked nor the enabled bit.
constexpr std::array<DisplayModeButton, 22> kModes{{
    {{1095, 2027, nullptr, 6050, kRadio, 0}, 2},  {{1106, 2056, nullptr, 6058, kRadio, 0}, 3},
    {{1107, 2057, nullptr, 6059, kRadio, 0}, 4},  {{1096, 2028, nullptr, 6056, kRadio, 0}, 9},
    {{1108, 2059, nullptr, 6060, kRadio, 0}, 5},  {{1109, 2058, nullptr, 6061, kRadio, 0}, 6},
    {{1097, 2029, nullptr, 6051, kRadio, 0}, 7},  {{1098, 2030, nullptr, 6052, kRadio, 0}, 8},
    {{1099, 2031, nullptr, 6057, kRadio, 0}, 10}, {{1111, 2060, nullptr, 6054, kRadio, 0}, 20},
    {{1110, 2061, nullptr, 6062, kRadio, 0}, 21}, {{1101, 2032, nullptr, 6055, kRadio, 0}, 13},
    {{1102, 2033, nullptr, 6053, kRadio, 0}, 14}, {{1103, 2034, nullptr, 6054, kRadio, 0}, 15},
    {{1115, 2068, nullptr, 6063, kRadio, 0}, 16}, {{1114, 2080, nullptr, 6065, kRadio, 0}, 17},
    {{1117, 2080, nullptr, 6127, kRadio, 0}, 19}, {{1121, 2080, nullptr, 6145, kRadio, 0}, 18},
    {{1100, 2032, nullptr, 6055, kRadio, 0}, 11}, {{1488, 2188, nullptr, 6259, kRadio, 0}, 12},
    {{1303, 2123, nullptr, 6174, kRadio, 0}, 25}, {{1104, 2040, nullptr, 6086, kRadio, 0}, 22},
}};

// A spacer ends the radio group; Info is a check button of its own.
constexpr std::array<BarButtonSpec, 2> kAfterModes{{
    {0, 0, nullptr, 0, ButtonStyle::kStatic, 0},
    {1112, 2071, nullptr, 6095, ButtonStyle::kToggle, 0},
}};

struct XzLabel {
    std::int32_t id;
    std::int32_t labelId; // "XZ", "Split xz", "z-t", "t-z", "Split zt", "Split tz"
};
// Each id must also occur in kModes, where the normal label is found again: 1095 shows 2042 while
// the xz labels are on and 2027 afterwards.
constexpr std::array<XzLabel, 6> kXzLabels{{
    {1095, 2042},
    {1096, 2097},
    {1106, 2062},
    {1107, 2063},
    {1108, 2065},
    {1109, 2064},
}};

// Below the title; the one strip.
constexpr int kGaps[] = {4};

} // namespace

std::span<const DisplayModeButton> DisplayModeButtons() {
    return kModes;
}

// For example 1106 gives 3, while the Info button's 1112 is not in the table and gives 0.
std::int32_t WindowTypeOfDisplayCommand(std::int32_t id) {
    for (const DisplayModeButton& mode : kModes)
        if (mode.button.id == id)
            return mode.windowType;
    return 0;
}

CDisplayDialogBar::CDisplayDialogBar() {
    // Sized for 22 modes plus 2 further rows, so the two loops fill it exactly. It may be local
    // because each button copies its row.
    std::array<BarButtonSpec, kModes.size() + kAfterModes.size()> buttons{};
    std::size_t n = 0;
    for (const DisplayModeButton& mode : kModes)
        buttons[n++] = mode.button;
    for (const BarButtonSpec& spec : kAfterModes)
        buttons[n++] = spec;
    AddStrip(buttons);
}

bool CDisplayDialogBar::FillStrips(const IBarResources& resources) {
    return CheckButtonResources(resources);
}

ControlSize CDisplayDialogBar::CalcLayout(int minWidth, int minHeight) {
    return LayOutColumn(minWidth, minHeight, kGaps);
}

void CDisplayDialogBar::SetXzLabels(bool on) {
    // An unchanged setting returns early and causes no redraw.
    if (on == m_xzLabels)
        return;
    m_xzLabels = on;
    for (const XzLabel& xz : kXzLabels) {
        CBarButton* button = FindButton(xz.id);
        if (!button)
            continue;
        if (on) {
            // Leaving out the text argument clears the row's own text, so the new string id takes
            // effect.
            button->SetLabel(xz.labelId);
        } else {
            // The normal label id is not saved when the xz label replaces it, so it is read back
            // from the constant table.
            for (const DisplayModeButton& mode : kModes)
                if (mode.button.id == xz.id)
                    button->SetLabel(mode.button.labelId);
        }
    }
    // SetLabel does not notify, so one call here covers all six labels.
    NotifyChanged();
}

} // namespace ostra
