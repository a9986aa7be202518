// The status line of an image window.
#include <data-server/views/ui/recording_view_status_bar.h>

#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/string_table.h>
#include <data-server/ui/binding_host.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace ostra {

namespace {

// Template 4061: 256 x 16 dialog units, Stop at 219, 0 of 35 x 16.
constexpr int kTemplateWidth = 256;
constexpr int kTemplateHeight = 16;
constexpr int kStopX = 219;
constexpr int kStopWidth = 35;
// QRgb keeps red in the high byte and COLORREF in the low one, hence the reversed byte order.
constexpr QRgb kMessageBackground = 0xCF0000; // COLORREF 0x0000CF: dark red

} // namespace

CRecordingViewStatusBar::CRecordingViewStatusBar(CRecordingViewStatusBarModel& model,
                                                 QWidget* parent)
    : QStatusBar(parent), m_model(model), m_font(platform::CreateStandardFont("MS Sans Serif", 8)),
      m_messageFont(platform::CreateStandardFont("Arial", 16)),
      m_stop(new QPushButton(QStringLiteral("Stop"), this)),
      m_templateSize(platform::dialogUnitsToPixels(0, 0, kTemplateWidth, kTemplateHeight).size()) {
    setSizeGripEnabled(false);
    // Qt no longer erases the background before a paint, so paintEvent has to fill every pixel
    // itself; a spot it leaves out would keep old content.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(m_font);
    platform::setControlId(*m_stop, kStopButtonId);
    m_stop->setFont(m_font);
    m_stop->setGeometry(platform::dialogUnitsToPixels(kStopX, 0, kStopWidth, kTemplateHeight));
    m_stop->hide();
    m_stop->setEnabled(false);
    QObject::connect(m_stop, &QPushButton::clicked, this, [this] {
        // The frame (the nearest window above that takes commands) cancels the operation once
        // the click is done.
        QWidget* frame = parentWidget();
        // Ends with null when no window above takes commands; the click then does nothing.
        while (frame && !dynamic_cast<CommandReceiver*>(frame))
            frame = frame->parentWidget();
        // The zero timer runs once control is back in the event loop. The frame may be destroyed
        // before that; the QPointer is then null and so is the cast.
        QTimer::singleShot(0, this, [target = QPointer<QWidget>(frame)] {
            if (auto* receiver = dynamic_cast<CommandReceiver*>(target.data()))
                (void)receiver->onCommand(kStopCommand, 0, nullptr);
        });
    });
    // Attached only after the fonts and the button exist, since the model's callbacks Refresh and
    // RedrawProgress use them.
    m_model.AttachWindow(this);
    LayOut();
}

CRecordingViewStatusBar::~CRecordingViewStatusBar() {
    // The model is only referenced, not owned, so it must not keep a pointer to a window that is
    // gone.
    m_model.AttachWindow(nullptr);
}

QSize CRecordingViewStatusBar::sizeHint() const {
    return m_templateSize;
}

QString CRecordingViewStatusBar::LeadingText() const {
    const StatusLineValues& state = m_model.State();
    const char* leading = FindResourceText(state.textId);
    // An id without a string contributes nothing, which leaves only the extra text.
    return QString::fromUtf8(leading ? leading : "") + QString::fromStdString(state.text);
}

// Only m_layout changes here: no widget moves and nothing is painted, so callers follow it with
// PlaceStop and a repaint.
void CRecordingViewStatusBar::LayOut() {
    const StatusLineValues& state = m_model.State();
    const QSize text = platform::MeasureTextExtent(m_font, LeadingText().toUtf8().constData());
    const QSize caption = platform::MeasureTextExtent(m_font, "Stop");
    m_layout = LayOutStatusLine(width(), height(),
                                {text.width(), text.height(), caption.width(), caption.height()},
                                state.busy, state.cancellable);
}

void CRecordingViewStatusBar::PlaceStop() {
    // Without a place for Stop the button keeps its last geometry.
    if (!RectIsEmpty(m_layout.stop))
        m_stop->setGeometry(ToQRect(m_layout.stop));
}

void CRecordingViewStatusBar::RedrawProgress() {
    // Uses the layout as last computed and repaints just the bar, so frequent progress steps don't
    // redraw the text.
    if (m_model.State().busy && !RectIsEmpty(m_layout.progress))
        repaint(ToQRect(m_layout.progress));
}

// The order matters: PlaceStop reads the layout that LayOut has just made, and the button is moved
// before it is shown so that it doesn't appear at its old place.
void CRecordingViewStatusBar::Refresh(bool stopChanged) {
    LayOut();
    PlaceStop();
    if (stopChanged) {
        const bool cancellable = m_model.State().cancellable;
        m_stop->setEnabled(cancellable);
        m_stop->setVisible(cancellable);
    }
    // Paints at once instead of waiting for the event loop, as update() would.
    repaint();
}

void CRecordingViewStatusBar::resizeEvent(QResizeEvent* e) {
    QStatusBar::resizeEvent(e);
    LayOut();
    PlaceStop();
    repaint();
}

void CRecordingViewStatusBar::DrawProgressBar(QPainter& painter) const {
    const QRect bar = ToQRect(m_layout.progress);
    // The 3D edge and the face-coloured frame take one pixel each on every side, 4 in all per
    // direction. A smaller bar has no inside left.
    if (bar.width() < 4 || bar.height() < 4)
        return;
    platform::Draw3dRect(painter, bar, true);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    const QRect inner = bar.adjusted(1, 1, -1, -1);
    platform::FrameRectColor(painter, inner, face);
    const QRect fill = inner.adjusted(1, 1, -1, -1);
    // Keeps both fills below within the bar, whatever progress the model reports.
    const double progress = std::clamp(m_model.Progress(), 0.0, 1.0);
    // Rounded down: a fill 50 pixels wide at progress 0.25 has 12 dark pixels, and the other 38
    // are painted in the face colour, so the two parts meet without a gap.
    const int done = static_cast<int>(fill.width() * progress);
    painter.fillRect(QRect(fill.left(), fill.top(), done, fill.height()),
                     platform::GetSysColor(platform::SysColor::DarkShadow3d));
    painter.fillRect(QRect(fill.left() + done, fill.top(), fill.width() - done, fill.height()),
                     face);
}

void CRecordingViewStatusBar::paintEvent(QPaintEvent* e) {
    ++m_paints;
    // Counts a paint only if the rectangle to be painted lies wholly inside the bar, as it does
    // after RedrawProgress.
    if (!RectIsEmpty(m_layout.progress) && ToQRect(m_layout.progress).contains(e->rect()))
        ++m_progressPaints;
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    const StatusLineValues& state = m_model.State();
    QRect area = rect();
    if (state.cancellable && !RectIsEmpty(m_layout.stop)) {
        const QRect stop = ToQRect(m_layout.stop);
        const QRect beside = platform::rectFromEdges(stop.left() - 1, 0, width(), height());
        platform::FillRectOutside(painter, stop, beside, face);
        area = platform::rectFromEdges(0, 0, stop.left() - 1, height());
    }
    // Keeps long texts from running into the strip beside Stop.
    painter.setClipRect(area);
    const QRect text = ToQRect(m_layout.text);
    // A message takes over the text's place and, while busy, the progress bar's as well; the early
    // return keeps both from being drawn over it.
    if (state.messageId != 0) {
        QRect frame = text;
        if (state.busy && !RectIsEmpty(m_layout.progress))
            frame = frame.united(ToQRect(m_layout.progress));
        platform::FillRectOutside(painter, frame, area, face);
        platform::Draw3dRect(painter, frame, true);
        const char* message = FindResourceText(state.messageId);
        platform::DrawTextInRect(painter, this, message ? message : "",
                                 frame.adjusted(1, 1, -1, -1), &m_messageFont,
                                 platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_LEFT,
                                 QColor(Qt::white), QColor(kMessageBackground), platform::OPAQUE);
        return;
    }
    QRect textSide = area;
    if (state.busy && !RectIsEmpty(m_layout.progress)) {
        const QRect progress = ToQRect(m_layout.progress);
        // The background is divided halfway between text and bar, so each side is filled around
        // its own rectangle once. QRect::right() is the last pixel inside, hence the + 1: a text
        // ending before 200 and a bar starting at 210 split at 205.
        const int split = (text.right() + 1 + progress.left()) / 2;
        textSide =
            platform::rectFromEdges(area.left(), area.top(), split, platform::rectBottom(area));
        const QRect progressSide = platform::rectFromEdges(
            split, area.top(), platform::rectRight(area), platform::rectBottom(area));
        platform::FillRectOutside(painter, progress, progressSide, face);
    }
    platform::FillRectOutside(painter, text, textSide, face);
    // Without a string for the id the text area is blanked, so the extra text is not shown on its
    // own.
    if (state.textId != 0 && FindResourceText(state.textId)) {
        platform::Draw3dRect(painter, text, true);
        platform::DrawTextInRect(painter, this, LeadingText().toUtf8().constData(),
                                 text.adjusted(2, 1, -1, -1), &m_font,
                                 platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_LEFT,
                                 QColor(Qt::black), face, platform::OPAQUE);
    } else {
        painter.fillRect(text, face);
    }
    if (state.busy)
        DrawProgressBar(painter);
}

} // namespace ostra
