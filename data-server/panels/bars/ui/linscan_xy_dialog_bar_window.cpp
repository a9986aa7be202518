// The line-scan xy bar's window.
#include <data-server/panels/bars/ui/linscan_xy_dialog_bar_window.h>

#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

namespace ostra {

namespace {

namespace Lxy = LinscanXyButton;

// Fills the two drop-downs of the first strip and keeps their selection in step with the state.
// Create adds the items, selects what the state holds and only then measures the strips; a choice
// arrives in OnCommand and goes to the state, and OnStateChanged carries a changed width back to
// the button. Popup indexes double as the state's width and colour indexes, so the order of the
// items matters.
constexpr int kSwatchWidth = 35;
constexpr int kSwatchHeight = 33;

} // namespace

CLinscanXyDialogBarWindow::CLinscanXyDialogBarWindow(CLinscanXyDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

bool CLinscanXyDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId) || !CreatePopups())
        return false;
    m_popupsMade = true;
    // CreatePopups has succeeded, so the first strip exists; m_popupsMade vouches for the same in
    // OnStateChanged.
    CKyrToolbarControl* strip = StripWindow(0);
    (void)strip->SelectPopupItemByIndex(Lxy::kLineWidth, m_bar.WidthIndex());
    (void)strip->SelectPopupItemByValue(Lxy::kLineColor, std::int32_t(m_bar.GetLineColor()));
    // Selecting an item also changes its button's picture, so measuring waits until both
    // selections are made.
    if (!MeasureStrips())
        return false;
    m_bar.RequestLayout();
    return true;
}

bool CLinscanXyDialogBarWindow::CreatePopups() {
    CKyrToolbarControl* strip = StripWindow(0);
    if (!strip)
        return false;
    // Item i carries bitmap kFirstWidthBitmap + i, so popup index 2 is width index 2.
    for (std::int32_t i = 0; i < CLinscanXyDialogBar::kWidthCount; ++i)
        if (!strip->AddPopupItem(Lxy::kLineWidth, Lxy::kLineWidth,
                                 CLinscanXyDialogBar::kFirstWidthBitmap + i, 0))
            return false;
    for (const std::uint32_t color : CLinscanXyDialogBar::kColors)
        if (!strip->AddPopupColorItem(Lxy::kLineColor, Lxy::kLineColor, kSwatchWidth, kSwatchHeight,
                                      std::int32_t(color), false))
            return false;
    return strip->SetPopupColumns(Lxy::kLineWidth, 4) &&
           strip->SetPopupLayout(Lxy::kLineWidth, 2, 3, false) &&
           strip->SetPopupColumns(Lxy::kLineColor, 4) &&
           strip->SetPopupLayout(Lxy::kLineColor, 4, 5, false) &&
           strip->SetPopupUpdatesBitmap(Lxy::kLineWidth, true) &&
           strip->SetPopupUpdatesBitmap(Lxy::kLineColor, true);
}

bool CLinscanXyDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    auto* strip = dynamic_cast<CKyrToolbarControl*>(control);
    const auto command = std::int32_t(id);
    if (strip && command == Lxy::kLineWidth) {
        const int chosen = strip->GetPopupSelectedIndex(command);
        // A negative index means nothing is selected, and an unchanged one is not reported to the
        // state again.
        if (chosen >= 0 && chosen != m_bar.WidthIndex())
            m_bar.OnLineWidthChosen(chosen);
    } else if (strip && command == Lxy::kLineColor) {
        const int chosen = strip->GetPopupSelectedIndex(command);
        if (chosen >= 0 && chosen != m_bar.ColorIndex())
            m_bar.OnLineColorChosen(chosen);
    }
    return CDialogBarWithPipesWindow::OnCommand(id, notification, control);
}

void CLinscanXyDialogBarWindow::OnStateChanged() {
    if (!m_popupsMade)
        return;
    // A width the display set shows on the button.
    CKyrToolbarControl* strip = StripWindow(0);
    // Selects only on a difference, so a choice that came from this drop-down is not selected a
    // second time.
    if (strip->GetPopupSelectedIndex(Lxy::kLineWidth) != m_bar.WidthIndex())
        (void)strip->SelectPopupItemByIndex(Lxy::kLineWidth, m_bar.WidthIndex());
}

} // namespace ostra
