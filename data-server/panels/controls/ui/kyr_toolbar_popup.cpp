// Strip drop-down window: items, placement, mouse and keys, painting.
#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>

#include <data-server/panels/controls/popup_placement.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/panels/resources/panel_bitmaps.h>

#include <platform/ui/gdi_drawing.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

namespace ostra {
CKyrToolbarPopup::CKyrToolbarPopup(QWidget* strip)
    : QWidget(strip, Qt::Popup | Qt::FramelessWindowHint) {
    EnsurePanelBitmaps();
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A press outside the popup ends it through the mouse rules, never replayed elsewhere.
    setAttribute(Qt::WA_NoMouseReplay);
}

CKyrToolbarPopup::~CKyrToolbarPopup() {
    Detach();
}

// --- Items ---------------------------------------------------------------------------------------

int CKyrToolbarPopup::AddItem(std::int32_t itemId, int bitmapId, unsigned labelId) {
    QImage picture;
    std::string label;
    if (!LoadButtonContent(bitmapId, labelId, picture, label))
        return 0;
    return AddItemBitmap(itemId, picture, label.c_str());
}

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
    m_model.At(m_model.Count() - 1).value = color;
    return 1;
}

void CKyrToolbarPopup::RemoveAllItems() {
    m_model.RemoveAll();
    update();
}

CToolbarButton& CKyrToolbarPopup::Item(int index) {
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
    QScreen* screen = QGuiApplication::screenAt(buttonScreenRect.center());
    if (!screen)
        screen = strip->screen() ? strip->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QRect place = PlaceBeside(buttonScreenRect, screen->availableGeometry());
    if (place.isEmpty())
        return 0;
    setGeometry(place);
    if (!m_model.RecalcLayout({place.width(), place.height()}))
        return 0;

    // A cursor over an item would choose it with the release of the opening click: it goes to
    // the popup's corner, or, where the platform cannot move it, that release counts as off the
    // items.
    const QPoint press = pressAt.value_or(QCursor::pos());
    const QPoint local = press - place.topLeft();
    std::optional<ControlPoint> parked;
    if (m_model.ItemAt({local.x(), local.y()}) >= 0) {
        QCursor::setPos(screen, place.topLeft());
        parked = ControlPoint{local.x(), local.y()};
    }
    m_model.BeginShowing(parked);
    m_showing = true;
    qApp->installEventFilter(this);
    show();
    setFocus(Qt::PopupFocusReason);
    update();
    return 1;
}

void CKyrToolbarPopup::Close() {
    if (!m_showing)
        return;
    m_showing = false;
    qApp->removeEventFilter(this);
    QPointer<CKyrToolbarPopup> self = this;
    if (CKyrToolbarControl* strip = m_strip)
        strip->OnPopupClosed(m_buttonId);
    if (self)
        hide();
}

void CKyrToolbarPopup::Detach() {
    m_strip = nullptr;
    if (!m_showing)
        return;
    m_showing = false;
    qApp->removeEventFilter(this);
    hide();
}

void CKyrToolbarPopup::Follow(const PopupPointer::Outcome& outcome) {
    if (outcome.repaint)
        update();
    if (outcome.close)
        Close();
}

// --- Events --------------------------------------------------------------------------------------

void CKyrToolbarPopup::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        Follow(m_model.OnLButtonDown(ToControlPoint(event->position())));
}

void CKyrToolbarPopup::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        Follow(m_model.OnLButtonUp(ToControlPoint(event->position())));
}

void CKyrToolbarPopup::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const ControlPoint point = ToControlPoint(event->position());
    Follow(m_model.OnLButtonDown(point));
    if (m_showing)
        Follow(m_model.OnLButtonUp(point));
}

void CKyrToolbarPopup::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    Follow(m_model.OnMouseMove(ToControlPoint(event->position())));
}

void CKyrToolbarPopup::keyPressEvent(QKeyEvent* event) {
    event->accept();
    Follow(m_model.OnDismiss());
}

void CKyrToolbarPopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden from outside (the window system ended the popup): the showing ends without a choice.
    if (m_showing)
        Follow(m_model.OnDismiss());
}

void CKyrToolbarPopup::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

bool CKyrToolbarPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && m_showing) {
        const bool deactivated = event->type() == QEvent::ApplicationDeactivate ||
                                 (event->type() == QEvent::ApplicationStateChange &&
                                  QGuiApplication::applicationState() != Qt::ApplicationActive);
        if (deactivated)
            Follow(m_model.OnDismiss());
    }
    return QWidget::eventFilter(watched, event);
}

// --- Painting ------------------------------------------------------------------------------------

void CKyrToolbarPopup::PaintPopup(QPainter& painter) {
    const QRect client = rect();
    platform::Draw3dRect(painter, client, false);
    const QRect inside = client.adjusted(1, 1, -1, -1);
    QRegion uncovered(inside);
    const ButtonLookKey key = ButtonLookKey::ForDevice(*painter.device());
    for (int i = 0; i < m_model.Count(); ++i) {
        CToolbarButton& item = Item(i);
        item.SetStateBit(ButtonState::kPressed, i == m_model.HotIndex());
        const QRect r = ToQRect(item.rect);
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
