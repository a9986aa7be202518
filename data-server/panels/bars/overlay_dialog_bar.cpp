// The overlay bar's strips and its tool, width, colour and font state.
#include <data-server/panels/bars/overlay_dialog_bar.h>

#include <array>

namespace ostra {

namespace {

using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

constexpr std::array<BarButtonSpec, 18> kTools{{
    {1016, 0, "", 6004, kRadio, kEnabled},
    {1017, 0, "", 6005, kRadio, kEnabled},
    {1018, 0, "", 6006, kRadio, kEnabled},
    {1019, 0, "", 6007, kRadio, kEnabled},
    {1020, 0, "", 6008, kRadio, kEnabled},
    {1024, 0, "", 6012, kRadio, kEnabled},
    {1022, 0, "", 6010, kRadio, kEnabled},
    {1023, 0, "", 6011, kRadio, kEnabled},
    {1021, 0, "", 6009, kRadio, kEnabled},
    {1026, 0, "", 6014, kRadio, kEnabled},
    {1025, 0, "", 6013, kRadio, kEnabled},
    {1034, 0, "", 6027, kRadio, kEnabled},
    {1383, 0, "", 6256, kRadio, kEnabled},
    {1027, 0, "", 6015, kPush, kEnabled},
    {1028, 0, "", 6016, kPush, kEnabled},
    {1485, 0, "", 6257, kToggle, kEnabled},
    {1030, 0, "", 6023, kToggle, kEnabled},
    {1031, 0, "", 6024, kToggle, kEnabled},
}};

constexpr std::array<BarButtonSpec, 6> kWidths{{
    {1035, 0, "", 6017, kRadio, kEnabled},
    {1036, 0, "", 6018, kRadio, kEnabled},
    {1037, 0, "", 6019, kRadio, kEnabled},
    {1038, 0, "", 6020, kRadio, kEnabled},
    {1039, 0, "", 6021, kRadio, kEnabled},
    {1040, 0, "", 6022, kRadio, kEnabled},
}};

constexpr std::array<BarButtonSpec, 4> kRegion{{
    {9616, 2089, "Cut", 6135, kPush, kEnabled},
    {9615, 2088, "Copy", 6134, kPush, kEnabled},
    {9617, 2090, "Paste", 6136, kPush, kEnabled},
    {9618, 2091, "Undo", 6137, kPush, kEnabled},
}};

constexpr std::array<BarButtonSpec, 1> kExtract{{
    {9619, 2144, "Extract Region", 6193, kPush, kEnabled},
}};

constexpr int kWidthCount = 6;

} // namespace

COverlayDialogBar::COverlayDialogBar() {
    AddStrip(kTools);
    AddStrip(kWidths);
    AddStrip(kRegion);
    AddStrip(kExtract);
}

void COverlayDialogBar::UncheckAllTools() {
    for (std::size_t i = 0; i < kTools.size(); ++i)
        if (kTools[i].style == kRadio)
            (void)SetCheck(kTools[i].id, false);
}

void COverlayDialogBar::SetLineWidth(std::int32_t width) {
    m_lineWidth = width;
    if (width >= 1 && width <= kWidthCount) {
        (void)SetCheck(OverlayBarButton::kFirstWidth + width - 1, true);
        return;
    }
    Strip(1).UncheckAll();
    NotifyChanged();
}

void COverlayDialogBar::SetColor(std::uint32_t color) {
    m_color = color;
    NotifyChanged();
}

void COverlayDialogBar::SetFont(const LogFont& font) {
    m_font = font;
}

void COverlayDialogBar::SetOverlayShown(bool shown) {
    (void)SetCheck(OverlayBarButton::kHide, !shown);
    for (const BarButtonSpec& tool : kTools)
        if (tool.id != OverlayBarButton::kMultiDraw && tool.id != OverlayBarButton::kHide)
            (void)EnableButton(tool.id, shown);
    for (const BarButtonSpec& width : kWidths)
        (void)EnableButton(width.id, shown);
}

} // namespace ostra
