// Strip drop-down window: items, placement, mouse and keys, painting.
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>

#include <data-server/panels/controls/popup_placement.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/panels/resources/panel_bitmaps.h>

#include <platform/ui/gdi_drawing.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>

namespace ostra {
CKyrToolbarPopup::CKyrToolbarPopup(QWidget* strip) : PopupWindow(strip) {
    EnsurePanelBitmaps();
}

CKyrToolbarPopup::~CKyrToolbarPopup() {
    // Runs while the model and the strip pointer still exist. A popup destroyed while open ends
    // its showing here without calling back into the strip.
    Detach();
}

// --- Items ---------------------------------------------------------------------------------------

int CKyrToolbarPopup::AddItem(std::int32_t itemId, int bitmapId, unsigned labelId) {
    QImage picture;
    std::string label;
    // Both parts are loaded before anything is appended, so a missing picture or text leaves the
    // item list as it was.
    if (!LoadButtonContent(bitmapId, labelId, picture, label))
        return 0;
    return AddItemBitmap(itemId, picture, label.c_str());
}

// A null label is stored as an empty one. The item is laid out at once in the window's present
// size; Show lays the grid out again for the size it opens with.
int CKyrToolbarPopup::AddItemBitmap(std::int32_t itemId, const QImage& picture, const char* label) {
    auto item = std::make_unique<CToolbarButton>();
    item->commandId = itemId;
    item->SetBitmap(picture);
    item->SetLabel(label ? label : "");
    m_model.Append(std::move(item));
    Relayout();
    return 1;
}

int CKyrToolbarPopup::AddColorItem(std::int32_t itemId, int width, int height, std::int32_t color,
                                   bool offForBlack) {
    const QImage swatch = CreateSwatchBitmap(width, height, color, offForBlack);
    if (swatch.isNull())
        return 0;
    AddItemBitmap(itemId, swatch, nullptr);
    // The item just added is the last one, so its value is set through the end index.
    // SelectByValue can then find the swatch by its colour.
    m_model.At(m_model.Count() - 1).value = color;
    return 1;
}

void CKyrToolbarPopup::RemoveAllItems() {
    m_model.RemoveAll();
    update();
}

CToolbarButton& CKyrToolbarPopup::Item(int index) {
    // The cast holds because AddItemBitmap, which appends the items, makes them as CToolbarButton.
    // The index is not checked here, unlike in ItemRect, so callers pass one below ItemCount().
    return static_cast<CToolbarButton&>(m_model.At(index));
}

QRect CKyrToolbarPopup::ItemRect(int index) const {
    return index >= 0 && index < m_model.Count() ? ToQRect(m_model.At(index).rect) : QRect();
}

QImage CKyrToolbarPopup::CopyItemBitmap(int index) const {
    if (index < 0 || index >= m_model.Count())
        return {};
    return static_cast<const CToolbarButton&>(m_model.At(index)).CopyBitmap();
}

bool CKyrToolbarPopup::GetItemText(std::string& text, int index) const {
    if (index < 0 || index >= m_model.Count())
        return false;
    text = static_cast<const CToolbarButton&>(m_model.At(index)).Label();
    return true;
}

// --- Layout --------------------------------------------------------------------------------------

void CKyrToolbarPopup::SetLayout(int rows, int columns, bool vertical) {
    m_model.SetLayout(rows, columns, vertical);
    Relayout();
}

void CKyrToolbarPopup::SetMargin(int margin) {
    m_model.SetMargin(margin);
    Relayout();
}

void CKyrToolbarPopup::SetMinItemSize(int width, int height) {
    m_model.SetMinItemSize(width, height);
    Relayout();
}

void CKyrToolbarPopup::Relayout() {
    m_model.RecalcLayout({width(), height()});
    update();
}

// Works from the size the grid needs, not the window's current size. An empty result means there
// is nothing to show, and Show then returns 0.
QRect CKyrToolbarPopup::PlaceBeside(const QRect& buttonScreenRect, const QRect& desktop) {
    ControlRect needed;
    if (!m_model.CalcLayoutSize(needed) || needed.IsEmpty())
        return {};
    return ToQRect(PlacePopupBeside(ToControlRect(buttonScreenRect),
                                    {needed.Width(), needed.Height()}, ToControlRect(desktop)));
}

// --- Showing -------------------------------------------------------------------------------------

int CKyrToolbarPopup::Show(CKyrToolbarControl* strip, std::int32_t buttonId,
                           const QRect& buttonScreenRect, std::optional<QPoint> pressAt) {
    if (!strip)
        return 0;
    m_strip = strip;
    m_buttonId = buttonId;
    // The button's centre picks the screen. A 24-pixel-wide button at x = 1910 has its centre at
    // 1921, so with a 1920-wide screen on the left the popup opens on the one to its right. A
    // centre on no screen falls back to the strip's screen, then the primary one.
    QScreen* screen = QGuiApplication::screenAt(buttonScreenRect.center());
    if (!screen)
        screen = strip->screen() ? strip->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QRect place = PlaceBeside(buttonScreenRect, screen->availableGeometry());
    if (place.isEmpty())
        return 0;
    // The items get their rectangles for the final size before the showing starts, because hit
    // tests and painting read them from the model.
    if (!m_model.RecalcLayout({place.width(), place.height()}))
        return 0;
    BeginShowing(place, pressAt.value_or(QCursor::pos()), screen);
    return 1;
}

void CKyrToolbarPopup::TellStripAndHide() {
    // The strip's handler may end up deleting this popup, for instance when the buttons are
    // removed, so the guarded pointer is tested before hide() touches the object.
    QPointer<CKyrToolbarPopup> self = this;
    if (CKyrToolbarControl* strip = m_strip)
        strip->OnPopupClosed(m_buttonId);
    if (self)
        hide();
}

void CKyrToolbarPopup::Close() {
    // With no showing in progress nothing happens, so a repeated Close does not notify the strip
    // again.
    if (StopShowing())
        TellStripAndHide();
}

// The chosen index is ignored because the strip reads the choice from the popup itself.
void CKyrToolbarPopup::OnShowingEnded(int) {
    TellStripAndHide();
}

void CKyrToolbarPopup::Detach() {
    // Cleared before the showing stops, so TellStripAndHide would find no strip to call.
    m_strip = nullptr;
    if (StopShowing())
        hide();
}

// --- Painting ------------------------------------------------------------------------------------

void CKyrToolbarPopup::PaintPopup(QPainter& painter) {
    const QRect client = rect();
    platform::Draw3dRect(painter, client, false);
    // Leaves the one-pixel frame out of the area to fill: a 100 x 60 client gives 98 x 58 at (1,
    // 1).
    const QRect inside = client.adjusted(1, 1, -1, -1);
    QRegion uncovered(inside);
    const ButtonLookKey key = ButtonLookKey::ForDevice(*painter.device());
    for (int i = 0; i < m_model.Count(); ++i) {
        CToolbarButton& item = Item(i);
        // The pressed look is derived from the hot item at every paint, so a change of hot item
        // needs only a repaint.
        item.SetStateBit(ButtonState::kPressed, i == m_model.HotIndex());
        const QRect r = ToQRect(item.rect);
        // An item whose Draw returns false stays in the region, and its rectangle is filled with
        // the face colour below.
        if (item.Draw(painter, r, key))
            uncovered -= r;
    }
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    for (const QRect& r : uncovered)
        painter.fillRect(r, face);
}

void CKyrToolbarPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintPopup(painter);
}

} // namespace ostra
