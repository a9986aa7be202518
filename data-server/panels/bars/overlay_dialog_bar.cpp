// The overlay bar's strips and its tool, width, colour and font state.
#include <data-server/panels/bars/overlay_dialog_bar.h>

#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/panels/controls/color_field_layout.h>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

using ButtonState::kEnabled;
using ButtonStyle::kPush;
using ButtonStyle::kRadio;
using ButtonStyle::kToggle;

// The order here is the order on the bar, three to a row, and does not follow the ids. The style
// matters beyond drawing: UncheckAllTools clears just the radio entries.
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

// The ids must stay consecutive and in order of width, since SetLineWidth and OnClicked convert
// between id and width by arithmetic.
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

// Must equal the number of entries in `kWidths`; it bounds both conversions between width and id.
constexpr int kWidthCount = 6;
constexpr int kOverlayMargin = 4;
constexpr const char* kLowOnMemory = "System is low on memory.";

// Puts a rectangle of `size` at (x, y), `width` wide.
ControlRect OverlayItemAt(int x, int y, int width, ControlSize size) {
    // Only the height of `size` is used, so each item is stretched to the common column width.
    return {x, y, x + width, y + size.height};
}

} // namespace

// Stacks title, tools, widths, region buttons, extract button and colour window in one column as
// wide as its widest item. It works on the passed sizes alone, and CalcLayout stores the result in
// the bar.
OverlayBarLayout LayOutOverlayBar(const OverlayBarSizes& sizes, int minWidth, int minHeight) {
    int w = std::max(sizes.title.width, sizes.colorWindow.width);
    for (const ControlSize& strip : sizes.strips)
        w = std::max(w, strip.width);
    const int x = kOverlayMargin;
    OverlayBarLayout out;
    out.title = OverlayItemAt(x, kOverlayMargin, w, sizes.title);
    // The names are references into `out.strips`, in the order in which the constructor adds the
    // strips; a new order there must be repeated here.
    auto& [tools, widths, region, extract] = out.strips;
    tools = OverlayItemAt(x, out.title.bottom + kOverlayMargin, w, sizes.strips[0]);
    widths = OverlayItemAt(x, tools.bottom + kOverlayMargin, w, sizes.strips[1]);
    region = OverlayItemAt(x, widths.bottom + kOverlayMargin, w, sizes.strips[2]);
    // No margin here: the extract button sits directly under the region buttons, and both move by
    // the same offset when the bar is stretched.
    extract = OverlayItemAt(x, region.bottom, w, sizes.strips[3]);
    ControlRect& color = out.colorWindow;
    color = OverlayItemAt(x, extract.bottom + kOverlayMargin, w, sizes.colorWindow);
    out.size = {std::max(minWidth, w + 2 * kOverlayMargin), color.bottom + kOverlayMargin};
    if (minHeight <= out.size.height)
        return out;
    out.size.height = minHeight;
    const int bottom = minHeight - kOverlayMargin;
    color.bottom = bottom;
    // The colour window takes spare height up to twice its measured height; the rest is shared as
    // three equal gaps above widths, region and colour window. With a measured height of 50, top
    // 250 and `bottom` 450, it is first cut to 350, `d` is 33, the strips move by 33 and 66, and
    // the window ends up from 349 to 450, taking the rounding remainder.
    const int largest = 2 * sizes.colorWindow.height;
    if (color.Height() > largest) {
        color.bottom = color.top + largest;
        const int d = (bottom - color.bottom) / 3;
        // With fewer than three pixels left over, `d` is 0 and they stay empty below the colour
        // window.
        if (d > 0) {
            widths = widths.Offset(0, d);
            region = region.Offset(0, 2 * d);
            extract = extract.Offset(0, 2 * d);
            color.top += 3 * d;
            color.bottom = bottom;
        }
    }
    return out;
}

COverlayDialogBar::COverlayDialogBar() {
    // Rows of three tools and widths, the region buttons two by two, filled row by row.
    AddStrip(kTools).SetArrangement({6, 3, false});
    AddStrip(kWidths).SetArrangement({2, 3, false});
    AddStrip(kRegion).SetArrangement({2, 2, false});
    AddStrip(kExtract).SetArrangement({1, 1, false});
}

// Toggles such as multi-draw and hide keep their state, because they are independent of the chosen
// tool.
void COverlayDialogBar::UncheckAllTools() {
    for (std::size_t i = 0; i < kTools.size(); ++i)
        if (kTools[i].style == kRadio)
            (void)SetCheck(kTools[i].id, false);
}

// A width outside 1 to 6 is still stored, but no button stands for it, so the whole width strip is
// unchecked. Width 3 checks the button at `kFirstWidth` + 2.
void COverlayDialogBar::SetLineWidth(std::int32_t width) {
    m_lineWidth = width;
    if (width >= 1 && width <= kWidthCount) {
        (void)SetCheck(OverlayBarButton::kFirstWidth + width - 1, true);
        return;
    }
    Strip(1).UncheckAll();
    NotifyChanged();
}

bool COverlayDialogBar::FillStrips(const IBarResources& resources) {
    if (!CDialogBarWithPipes::FillStrips(resources))
        return false;
    // The stored setting is applied only after the base class has filled the strips; OnClicked
    // writes it back on each click.
    if (GetProfileLong(kProfileSection, kMultiDrawKey, 0, 0, 1) == 1)
        (void)SetCheck(OverlayBarButton::kMultiDraw, true);
    return true;
}

ControlSize COverlayDialogBar::CalcLayout(int minWidth, int minHeight) {
    OverlayBarSizes sizes;
    sizes.title = MeasuredTitleSize();
    for (std::size_t i = 0; i < sizes.strips.size(); ++i)
        sizes.strips[i] = MeasuredStripSize(int(i));
    sizes.colorWindow = m_colorWindowSize;
    const OverlayBarLayout layout = LayOutOverlayBar(sizes, minWidth, minHeight);
    // The colour window is not a strip, so its rectangle is kept apart from the stored layout.
    StoreLayout({layout.size, layout.title, {layout.strips.begin(), layout.strips.end()}});
    m_colorWindowRect = layout.colorWindow;
    return layout.size;
}

// The fallback posts the id alone, so the notification code reaches only an installed `m_notify`.
void COverlayDialogBar::Notify(std::int32_t id, std::int32_t notification) {
    if (m_notify)
        m_notify(id, notification);
    else
        PostCommand(id);
}

void COverlayDialogBar::OnClicked(std::int32_t id) {
    if (id >= OverlayBarButton::kFirstWidth && id < OverlayBarButton::kFirstWidth + kWidthCount) {
        m_lineWidth = id - OverlayBarButton::kFirstWidth + 1;
        return;
    }
    switch (id) {
    case OverlayBarButton::kMultiDraw:
        (void)WriteProfileLong(kProfileSection, kMultiDrawKey,
                               GetCheck(OverlayBarButton::kMultiDraw) != 0 ? 1 : 0);
        break;
    case OverlayBarButton::kHide:
        // A checked button means hidden, hence the comparison with 0.
        SetOverlayShown(GetCheck(OverlayBarButton::kHide) == 0);
        break;
    case OverlayBarButton::kText:
        (void)OnText();
        break;
    default:
        break;
    }
}

// Returns false only when no dialog could be made, either because no factory is set or because it
// returned null; a cancelled dialog still returns true.
bool COverlayDialogBar::OnText() {
    std::unique_ptr<IOverlayTextDialog> dialog;
    if (m_makeDialog)
        dialog = m_makeDialog();
    if (!dialog) {
        if (m_report)
            m_report(kLowOnMemory);
        else
            (void)ReportError(OverlayError::kLowMemory); // "System is low on memory."
        return false;
    }
    // Text left from an earlier dialog is dropped first, so a cancel cannot bring it back.
    m_keptText.clear();
    (void)SelectSelectionTool();
    PostCommand(OverlayBarButton::kSelection);
    dialog->SetFont(m_font);
    // A borrowed pointer, valid only while RunModal runs; SetText, GetText and OnTextFont reach
    // the open dialog through it.
    m_dialog = dialog.get();
    const bool ok = dialog->RunModal();
    // Must be cleared before the notification below: GetText called from there then returns the
    // kept text instead of asking the closed dialog.
    m_dialog = nullptr;
    // After OK the kept text is discarded. After a cancel it remains, so that the text last passed
    // to SetText can be fetched once through GetText.
    if (ok)
        m_keptText.clear();
    else
        Notify(kTextDialogId, kTextChanged);
    return true;
}

void COverlayDialogBar::OnTextFont() {
    // Without an open dialog the font stays as it was, but the notification is sent all the same.
    if (m_dialog)
        m_font = m_dialog->GetFont();
    Notify(kTextDialogId, 0);
}

void COverlayDialogBar::OnTextChanged() {
    Notify(kTextDialogId, kTextChanged);
}

void COverlayDialogBar::OnColor(std::uint32_t color) {
    // SetColor may refuse the colour; the command is posted even then, and `m_color` keeps its
    // former value.
    SetColor(color);
    PostCommand(OverlayBarButton::kColor);
}

// The copy in `m_keptText` outlives the dialog and serves the cancel path of OnText.
void COverlayDialogBar::SetText(const std::string& text) {
    if (!m_dialog)
        return;
    m_keptText = text;
    m_dialog->SetText(text);
}

std::string COverlayDialogBar::GetText() {
    if (m_dialog)
        return m_dialog->GetText();
    // Reading empties the kept text, so a second call returns an empty string.
    return std::exchange(m_keptText, std::string());
}

void COverlayDialogBar::SetColor(std::uint32_t color) {
    // A colour that is not among those of the Select field has a negative index and is ignored
    // without a notification.
    if (ColorFieldIndexOf(ColorFieldKind::Select, color) < 0)
        return;
    m_color = color;
    NotifyChanged();
}

void COverlayDialogBar::SetFont(const LogFont& font) {
    // An already open dialog is not updated; OnText hands this font to the next one.
    m_font = font;
}

void COverlayDialogBar::SetOverlayShown(bool shown) {
    (void)SetCheck(OverlayBarButton::kHide, !shown);
    // Hide stays enabled so that the overlay can be shown again, and multi-draw is left alone too;
    // all other tools and the widths follow `shown`.
    for (const BarButtonSpec& tool : kTools)
        if (tool.id != OverlayBarButton::kMultiDraw && tool.id != OverlayBarButton::kHide)
            (void)EnableButton(tool.id, shown);
    for (const BarButtonSpec& width : kWidths)
        (void)EnableButton(width.id, shown);
    m_colorWindowShown = shown;
    NotifyChanged();
}

} // namespace ostra
