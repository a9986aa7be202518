// The correlation status bar's window.
#include <data-server/correlation/presentation/ui/fcs_status_bar_window.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

namespace ostra {

namespace {

// Passes width and height instead of the far corner, because QRect's right() and bottom() are one
// less than left plus width and top plus height.
QRect FcsStatusBarWindowToQRect(const ControlRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

std::optional<ControlSize> MeasureLine(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return ControlSize{metrics.horizontalAdvance(text), metrics.height()};
}

} // namespace

// Sets up the button completely before the state learns of this window, since an attached state
// may call Refresh or RepaintProgress, which use it. The state is held by reference and has to
// outlive the window.
CFcsStatusBarWindow::CFcsStatusBarWindow(CFcsStatusBar& state, QWidget* frame)
    : QStatusBar(frame), m_state(state), m_stop(new QPushButton(QStringLiteral("Stop"), this)),
      m_frame(frame) {
    setSizeGripEnabled(false);
    setObjectName(QStringLiteral("fcsStatusBar"));
    m_stop->setObjectName(QStringLiteral("stop"));
    m_stop->setDefault(true);
    // A click on Stop leaves the keyboard focus where it was, for instance in the active view.
    m_stop->setFocusPolicy(Qt::NoFocus);
    m_stop->hide();
    m_stop->setEnabled(false);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_state.OnStop(); });
    m_state.AttachWindow(this);
    LayOut();
}

CFcsStatusBarWindow::~CFcsStatusBarWindow() {
    // Detached here so that the state does not call a window that no longer exists.
    m_state.AttachWindow(nullptr);
}

QSize CFcsStatusBarWindow::sizeHint() const {
    // The width is a nominal value; the height is the one the last LayOut got from the state.
    return {100, m_height};
}

// The state computes the rectangles, but it has no fonts; this measures the status text and the
// button caption and hands them over. The width is the frame's, or the bar's own when there is no
// frame.
void CFcsStatusBarWindow::LayOut() {
    FcsStatusMeasures measures;
    measures.frameWidth = m_frame ? m_frame->width() : width();
    measures.text = MeasureLine(font(), QString::fromStdString(m_state.StatusText()));
    measures.caption = MeasureLine(font(), m_stop->text());
    const ControlSize size = m_state.CalcLayout(height(), measures);
    // Told to Qt only on a real change: updateGeometry can lead to a resize, and the resize calls
    // LayOut again, so an unconditional call could keep the two going.
    if (size.height != m_height) {
        m_height = size.height;
        updateGeometry();
    }
}

void CFcsStatusBarWindow::PlaceStop() {
    m_stop->setGeometry(FcsStatusBarWindowToQRect(m_state.StopButton()));
}

void CFcsStatusBarWindow::RepaintProgress() {
    // Painted at once instead of being queued, and only within the progress rectangle, which keeps
    // the text and the button out of a progress step.
    repaint(FcsStatusBarWindowToQRect(m_state.ProgressBar()));
}

// LayOut comes before PlaceStop because the button takes its place from the rectangles that the
// layout has just computed.
void CFcsStatusBarWindow::Refresh(bool stopChanged) {
    LayOut();
    PlaceStop();
    // The button is touched only when its state changed, so an ordinary text or progress update
    // does not show or hide it again.
    if (stopChanged) {
        const bool shown = m_state.Values().stopShown;
        m_stop->setEnabled(shown);
        m_stop->setVisible(shown);
    }
    repaint();
}

void CFcsStatusBarWindow::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    LayOut();
    PlaceStop();
    update();
}

void CFcsStatusBarWindow::paintEvent(QPaintEvent*) {
    ++m_paints;
    QPainter painter(this);
    const QColor face = platform::GetSysColor(platform::SysColor::BtnFace);
    const QRect text = FcsStatusBarWindowToQRect(m_state.TextBox());
    const QRect progress = FcsStatusBarWindowToQRect(m_state.ProgressBar());
    const bool progressShown = m_state.Values().progressShown;
    // Everything outside the three parts is button face (Stop draws itself).
    QRegion outside(rect());
    outside -= text;
    // While no progress is shown its rectangle stays in the face region, so a bar drawn earlier is
    // painted over.
    if (progressShown)
        outside -= progress;
    painter.save();
    painter.setClipRegion(outside);
    painter.fillRect(rect(), face);
    painter.restore();
    const std::string status = m_state.StatusText();
    if (status.empty())
        return;
    (void)platform::Draw3dRect(painter, text, true);
    (void)platform::DrawTextInRectDefaultFont(
        painter, this, status.c_str(), text.adjusted(1, 1, -1, -1),
        platform::DT_LEFT | platform::DT_VCENTER | platform::DT_SINGLELINE, QColor(Qt::black), face,
        platform::OPAQUE);
    if (!progressShown)
        return;
    (void)platform::Draw3dRect(painter, progress, true);
    (void)platform::FrameRectColor(painter, progress.adjusted(1, 1, -1, -1), face);
    const QRect inner = FcsStatusBarWindowToQRect(m_state.ProgressInner());
    const QRect filled = FcsStatusBarWindowToQRect(m_state.ProgressFilled());
    (void)platform::FillRectColor(painter, inner, face);
    // At the start nothing is filled yet, and the empty rectangle is skipped.
    if (!filled.isEmpty())
        (void)platform::FillRectColor(painter, filled,
                                      platform::GetSysColor(platform::SysColor::DarkShadow3d));
}

} // namespace ostra
