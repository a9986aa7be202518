// Channel colour control: rows, painting, mouse, drop-down and tool tips.
#include <data-server/panels/controls/ui/channel_color_select_ctrl.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/color_list_popup.h>
#include <data-server/panels/controls/ui/command_delivery.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/swatch_bitmap.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/button_painters.h>
#include <platform/ui/control_id.h>
#include <platform/ui/gdi_drawing.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <vector>

namespace ostra {
namespace {

// Draws push-button rows, one per channel followed by a mono row and a colours row, and turns
// mouse input on them into changes of channel colours and of the mono setting. Painting, hit
// testing and tool tips each rebuild the geometry through Rows(), so they agree on the row
// numbers. A press on a channel row opens a drop-down at once and its colour arrives later in
// onCommand, while the two rows below the channels act on release. m_pressedRow holds the row
// drawn as pressed and m_colorRow the row the drop-down belongs to; -1 means none.
QSize TextSize(const std::string& text) {
    return platform::MeasureTextExtent(ButtonLabelFont(), text.c_str());
}

int LineHeight() {
    return TextSize("C").height();
}

void DrawLabel(QPainter& painter, const std::string& text, const QRect& rect) {
    platform::DrawTextInRect(painter, nullptr, text.c_str(), rect, &ButtonLabelFont(),
                             platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE,
                             QColor(Qt::black), std::nullopt, platform::TRANSPARENT);
}

// A framed ramp: column k of the m inner columns in the ramp's colour.
template <class Ramp>
void DrawRampSwatch(QPainter& painter, const QRect& swatch, Ramp ramp) {
    // The frame takes one pixel on each side, so a swatch of two pixels or less has no inner
    // column left to fill.
    if (swatch.width() <= 2 || swatch.height() <= 2)
        return;
    const QRect inner = swatch.adjusted(1, 1, -1, -1);
    const int m = inner.width();
    for (int k = 0; k < m; ++k) {
        // k runs from 0 to m - 1: a swatch 72 pixels wide has 70 inner columns, and the ramp is
        // asked for columns 0 to 69 of 70.
        const RampColor c = ramp(k, m);
        painter.fillRect(QRect(inner.left() + k, inner.top(), 1, inner.height()),
                         QColor(c.red, c.green, c.blue));
    }
    platform::FrameRectColor(painter, swatch, Qt::black);
}

// The tool tip is the part of the text after its first line break: "A\nB" gives "B". A text
// without a break gives an empty string, which event() treats as no tip.
std::string ToolTipText(unsigned textId) {
    const std::string text = LoadUiText(textId);
    const std::size_t brk = text.find('\n');
    return brk == std::string::npos ? std::string() : text.substr(brk + 1);
}

} // namespace

CChannelColorSelectCtrl::CChannelColorSelectCtrl() {
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover the whole
    // client area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive just while a button is held, which is enough because
    // mouseMoveEvent has work to do only for a pressed row.
    setMouseTracking(false);
}

CChannelColorSelectCtrl::~CChannelColorSelectCtrl() {
    // An open drop-down goes with the control, without telling it.
    delete m_popup.data();
}

bool CChannelColorSelectCtrl::Create(unsigned id, QWidget* bar, const QRect* rect) {
    return CreateBarControlWindow(*this, id, bar, rect);
}

bool CChannelColorSelectCtrl::CalcSize(QRect& size) {
    if (!Table())
        return false;
    std::vector<ControlSize> texts;
    const QSize mono = TextSize(LoadUiText(StringId::kMonoRowText));
    texts.push_back({mono.width(), mono.height()});
    for (int c = 0; c < m_channels; ++c) {
        std::string name;
        GetChannelName(name, c);
        const QSize s = TextSize(name);
        texts.push_back({s.width(), s.height()});
    }
    const ControlSize natural = ChannelControlSize(texts, m_channels);
    size = QRect(0, 0, natural.width, natural.height);
    return true;
}

QWidget* CChannelColorSelectCtrl::GetOpenPopupWindow() const {
    return m_popup && m_popup->IsOpen() ? m_popup.data() : nullptr;
}

// Built anew on each call from the current size and channel count, so a resize needs no cached
// layout brought up to date.
ChannelRows CChannelColorSelectCtrl::Rows() const {
    return {m_channels, {width(), height()}, LineHeight()};
}

std::string CChannelColorSelectCtrl::ToolTipAt(const QPoint& point) const {
    const int row = Rows().RowAt({point.x(), point.y()});
    if (row < 0)
        return {};
    // Rows are numbered channels first: with 3 channels, rows 0 to 2 are channels, 3 is the mono
    // row and 4 the colours row.
    if (row < m_channels)
        return ToolTipText(StringId::kChannelRowHelp);
    return ToolTipText(row == m_channels ? StringId::kMonoRowHelp
                                         : StringId::kChannelColorsRowHelp);
}

// --- Painting ------------------------------------------------------------------------------------

bool CChannelColorSelectCtrl::PaintRow(QPainter& painter, int row, const QRect& rect,
                                       CChannelColorTable& table) {
    // The row is composed off screen and copied in one step. The inner block ends the painter on
    // the image before the image is drawn to the widget.
    QImage face(rect.size(), QImage::Format_RGB32);
    if (face.isNull())
        return false;
    const int w = rect.width();
    const int h = rect.height();
    {
        QPainter p(&face);
        // Just the mono row can look checked; the other rows show no more than the pressed state.
        const bool checked = row == m_channels && table.IsMono();
        platform::DrawPushButtonFrame(p, QRect(0, 0, w, h), row == m_pressedRow, checked, true);
        const QRect below = platform::rectFromEdges(1, 24, w - 1, h - 2);
        if (row < m_channels) {
            const QRect swatch = platform::rectFromEdges(4, 4, w - 4, 22);
            // The mask keeps the low 24 bits of the table's colour and drops the top byte.
            const QImage sample = CreateColorSwatchBitmap(
                swatch, std::int32_t(table.GetChannelColor(row) & 0xFFFFFF), true);
            if (!sample.isNull())
                p.drawImage(swatch.topLeft(), sample);
            std::string name;
            GetChannelName(name, row);
            DrawLabel(p, name, platform::rectFromEdges(1, 22, w - 1, h - 2));
        } else if (row == m_channels) {
            DrawRampSwatch(p, platform::rectFromEdges(4, 4, w - 4, 24), GreyRamp);
            DrawLabel(p, LoadUiText(StringId::kMonoRowText), below);
        } else {
            DrawRampSwatch(p, platform::rectFromEdges(2, 2, w - 4, 24), ChannelColorsRamp);
            DrawLabel(p, LoadUiText(StringId::kColorsRowText), below);
        }
    }
    painter.drawImage(rect.topLeft(), face);
    return true;
}

void CChannelColorSelectCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor faceColor = platform::GetSysColor(platform::SysColor::BtnFace);
    painter.fillRect(rect(), faceColor);
    CChannelColorTable* table = Table();
    if (!table || m_channels <= 0)
        return;
    const ChannelRows rows = Rows();
    // The bound is inclusive because two rows follow the channels: 3 channels give rows 0 to 4.
    for (int row = 0; row <= m_channels + 1; ++row) {
        const QRect r = ToQRect(rows.Row(row));
        if (r.isEmpty())
            continue;
        if (!PaintRow(painter, row, r, *table)) {
            // One failed row wipes the rows already painted, so the control shows a plain face
            // instead of half its rows.
            painter.fillRect(rect(), faceColor);
            return;
        }
    }
}

// --- Mouse -----------------------------------------------------------------------------------

void CChannelColorSelectCtrl::Notify() {
    PostCommandTo(parentWidget(), unsigned(platform::controlId(this)), 0, this);
}

void CChannelColorSelectCtrl::LButtonDown(const QPoint& point) {
    const ChannelRows rows = Rows();
    const int row = rows.RowAt({point.x(), point.y()});
    if (row < 0)
        return;
    // Set for each kind of row; for the mono and colours rows this is what LButtonUp later acts
    // on.
    m_pressedRow = row;
    update();
    if (row >= m_channels)
        return;
    // One drop-down at a time: an earlier one goes first, and the QPointer turns null by itself.
    delete m_popup.data();
    const QRect r = ToQRect(rows.Row(row));
    auto* popup = new CColorListPopup(this);
    popup->SetOffForBlack(true);
    m_popup = popup;
    // Kept apart from m_pressedRow, which a mouse move off the row resets while the drop-down may
    // still be open.
    m_colorRow = row;
    // The drop-down is placed in screen coordinates, hence the mapping of the row's corner; the
    // size needs none.
    if (!popup->Create(this, unsigned(platform::controlId(this)),
                       std::int32_t(GetChannelColor(row)), m_colorListPipe,
                       QRect(mapToGlobal(r.topLeft()), r.size()))) {
        delete popup;
        m_colorRow = -1;
    }
}

void CChannelColorSelectCtrl::LButtonUp() {
    // A press that left its row has already reset m_pressedRow, so its release changes nothing and
    // notifies nobody.
    if (m_pressedRow < 0)
        return;
    if (m_pressedRow == m_channels)
        SetMono(!IsMono());
    else if (m_pressedRow == m_channels + 1)
        m_colorListPipe.EditColorsDialog();
    update();
    // Reached for a channel row too, whose colour is set in onCommand with a notification of its
    // own.
    Notify();
    m_pressedRow = -1;
}

void CChannelColorSelectCtrl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        LButtonDown(event->position().toPoint());
}

void CChannelColorSelectCtrl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (m_pressedRow < 0)
        return;
    const QPoint at = event->position().toPoint();
    if (Rows().Row(m_pressedRow).Contains({at.x(), at.y()}))
        return;
    // Leaving the row cancels the press for good; moving back onto it does not press it again.
    m_pressedRow = -1;
    update();
}

void CChannelColorSelectCtrl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        LButtonUp();
}

void CChannelColorSelectCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends this event in place of the second press, so it is handled as a full click. The
    // release that follows finds m_pressedRow at -1 and does nothing. A double click on the mono
    // row thus toggles twice and ends where it began.
    LButtonDown(event->position().toPoint());
    LButtonUp();
}

int CChannelColorSelectCtrl::onCommand(unsigned id, int, QWidget*) {
    if (id != kColorListClosed)
        return 0;
    // The colour is read from the drop-down object, so it must still exist when its closing
    // command arrives; without it or a row the command counts as handled but changes nothing.
    if (m_colorRow >= 0 && m_popup) {
        SetChannelColor(m_colorRow, std::uint32_t(m_popup->Color()));
        Notify();
        m_pressedRow = -1;
        m_colorRow = -1;
        update();
    }
    return 1;
}

bool CChannelColorSelectCtrl::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string text = ToolTipAt(help->pos());
        if (text.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // A non-empty text means that RowAt found a row, so the index is valid here. Qt hides
            // the tip once the pointer leaves this rectangle, and the next row can then show its
            // own.
            const QRect row = ToQRect(Rows().Row(Rows().RowAt({help->pos().x(), help->pos().y()})));
            QToolTip::showText(help->globalPos(), QString::fromStdString(text), this, row);
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace ostra
