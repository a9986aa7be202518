// The gallery bar's window.
#include <data-server/panels/bars/ui/gallery_dialog_bar_window.h>

#include <data-server/panels/controls/ui/color_palette_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>

namespace ostra {

namespace {

namespace Gal = GalleryBarButton;

constexpr int kGallerySwatchWidth = 30;
constexpr int kGallerySwatchHeight = 20;

} // namespace

CGalleryDialogBarWindow::CGalleryDialogBarWindow(CGalleryDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

// The palette is deleted by hand while this window is still whole. The guarded pointer is null if
// the palette has already gone, and then nothing is deleted.
CGalleryDialogBarWindow::~CGalleryDialogBarWindow() {
    delete m_popup.data();
}

CColorPaletteWindow* CGalleryDialogBarWindow::ColorPopup() const {
    return m_popup.data();
}

bool CGalleryDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    // The palette drops down as soon as the button goes down.
    (void)StripWindow(0)->SetNotifyOnPress(Gal::kLabelColor, true);
    m_bar.SetLabelColor(m_bar.GetLabelColor());
    m_bar.OnDataLabels();
    return true;
}

void CGalleryDialogBarWindow::OnStateChanged() {
    CKyrToolbarControl* strip = StripWindow(0);
    // Without a strip the shown colour and bitmap stay as they were, so a later call still finds
    // the difference and draws it.
    if (!strip)
        return;
    // The swatch is built again only when the colour differs from the one last put on the button;
    // -1 stands for none yet.
    if (m_bar.GetLabelColor() != m_shownColor) {
        m_shownColor = m_bar.GetLabelColor();
        (void)strip->SetButtonBitmap(
            Gal::kLabelColor,
            CreateSwatchBitmap(kGallerySwatchWidth, kGallerySwatchHeight, m_shownColor, false));
    }
    if (m_bar.DataLabelsBitmap() != m_shownBitmap) {
        m_shownBitmap = m_bar.DataLabelsBitmap();
        (void)strip->SetButtonBitmapId(Gal::kDataLabels, m_shownBitmap);
    }
}

bool CGalleryDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    switch (std::int32_t(id)) {
    case Gal::kLabelColor:
        OnLabelColorButton();
        return true;
    case Gal::kColorChosen:
        OnLabelColorChosen();
        return true;
    default:
        return CDialogBarWithPipesWindow::OnCommand(id, notification, control);
    }
}

void CGalleryDialogBarWindow::OnLabelColorButton() {
    CKyrToolbarControl* strip = StripWindow(0);
    QRect button;
    if (!strip || !strip->GetButtonRectById(Gal::kLabelColor, button))
        return;
    // One palette at most: an earlier one goes first, and its deletion clears the guarded pointer.
    delete m_popup.data();
    m_popup = new CColorPaletteWindow(this);
    // The button's rectangle is in the strip's coordinates, while the anchor is in screen
    // coordinates, with the size unchanged.
    const QRect anchor(strip->mapToGlobal(button.topLeft()), button.size());
    // After a failed creation the delete also clears m_popup, so ColorPopup() gives null again.
    if (!CDropDownPicker::Create(*m_popup, this, unsigned(Gal::kColorChosen), m_bar.GetLabelColor(),
                                 anchor))
        delete m_popup.data();
}

void CGalleryDialogBarWindow::OnLabelColorChosen() {
    // The button comes up whether or not a palette is left; the colour is taken only from one that
    // still exists.
    if (CKyrToolbarControl* strip = StripWindow(0))
        (void)strip->SetPressed(Gal::kLabelColor, false);
    if (m_popup)
        m_bar.SetLabelColor(m_popup->Value());
}

} // namespace ostra
