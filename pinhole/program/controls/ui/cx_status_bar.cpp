// The status bar's panes, progress display and idle update.
#include <pinhole/program/controls/ui/cx_status_bar.h>

#include <pinhole/program/controls/ui/program_fonts.h>

#include <platform/ui/control_id.h>

#include <QPainter>
#include <QTimer>

namespace irisett {

namespace {
// Draws three text panes and, during a long action, lays a progress display over them.
// BeginProgress hands pane 1's rectangle to the progress model, which works out the places, range
// and positions that the child bar then copies. A non-null m_bar marks the display as running:
// SetProgress, StepProgress, SetStep and EndProgress do nothing without it, and painting leaves
// the caption out. Idle updates are independent of this and run from the event loop.
const QColor kBarGrey(0xC0, 0xC0, 0xC0);
constexpr int kBarId = 1;
constexpr int kPaneGap = 2;
} // namespace

CXStatusBar::CXStatusBar(QWidget* parent) : QWidget(parent) {
    platform::setControlId(*this, kStatusBarId);
    setFont(FormFont());
    // Of the 8 extra pixels, PaneGeometry leaves 2 free above the panes and 2 below, so a pane is
    // 4 pixels higher than the font.
    setFixedHeight(QFontMetrics(font()).height() + 8);
    m_panes = {QStringLiteral("Ready"), QStringLiteral("Date"), QStringLiteral("Time")};
}

CXStatusBar::~CXStatusBar() = default;

QRect CXStatusBar::Rect(const PaneRect& r) {
    // PaneRect's right and bottom are exclusive, while a QRect built from two points includes both
    // corners, hence the minus one. BeginProgress adds the one back when it goes the other way.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QRect CXStatusBar::PaneGeometry(int pane) const {
    const int top = 2;
    const int bottom = height() - 2;
    int right = width() - kPaneGap;
    // Panes are placed from the right edge inwards, and what is left over goes to pane 0. With a
    // width of 400 and the default widths, pane 2 covers x 348 to 397, pane 1 covers 256 to 345
    // and pane 0 covers 2 to 253.
    for (int p = 2; p >= 1; --p) {
        const int left = right - m_widths[static_cast<std::size_t>(p)];
        if (p == pane)
            return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
        right = left - kPaneGap;
    }
    return QRect(QPoint(kPaneGap, top), QPoint(right - 1, bottom - 1));
}

void CXStatusBar::SetPaneText(int pane, const QString& text) {
    if (pane < 0 || pane > 2)
        return;
    m_panes[static_cast<std::size_t>(pane)] = text;
    update();
}

QString CXStatusBar::PaneText(int pane) const {
    return pane >= 0 && pane <= 2 ? m_panes[static_cast<std::size_t>(pane)] : QString();
}

void CXStatusBar::SetPaneWidth(int pane, int width) {
    if (pane == 1 || pane == 2)
        m_widths[static_cast<std::size_t>(pane)] = width;
    update();
}

bool CXStatusBar::BeginProgress(const QString& caption, std::int32_t upper, std::int32_t lower) {
    const QRect pane = PaneGeometry(1);
    (void)m_progress.Begin(caption.toStdString(), upper, lower,
                           {pane.left(), pane.top(), pane.right() + 1, pane.bottom() + 1});
    // A second call while the display is up reuses the bar, which resizeEvent relies on to lay
    // everything out again.
    if (m_bar == nullptr) {
        m_bar = new QProgressBar(this);
        platform::setControlId(*m_bar, kBarId);
        m_bar->setTextVisible(false);
    }
    m_bar->setGeometry(Rect(m_progress.BarRect()));
    m_bar->setRange(m_progress.RangeLower(), m_progress.RangeUpper());
    m_bar->setValue(m_progress.Position());
    m_bar->show();
    update();
    return true;
}

std::int32_t CXStatusBar::SetProgress(std::int32_t position, const QString& text) {
    if (m_bar == nullptr)
        return 0;
    const std::int32_t answer = m_progress.Set(position, text.toStdString());
    // The model may answer one call with several positions; they are passed to the bar in the
    // model's order.
    for (const std::int32_t p : m_progress.Sent())
        m_bar->setValue(p);
    // Painting at once lets the progress show even while a long action keeps the event loop from
    // running.
    repaint();
    return answer;
}

std::int32_t CXStatusBar::EndProgress() {
    if (m_bar == nullptr)
        return 0;
    const std::int32_t answer = m_progress.End();
    for (const std::int32_t p : m_progress.Sent())
        m_bar->setValue(p);
    m_panes[0].clear();
    // The bar's window goes; the display is made again by the next BeginProgress.
    delete m_bar;
    // Must follow the delete, since the pointer is also the test for a running display, here and
    // in paintEvent.
    m_bar = nullptr;
    repaint();
    return answer;
}

void CXStatusBar::StepProgress() {
    if (m_bar != nullptr)
        (void)SetProgress(m_progress.Position() + m_step, QString());
}

void CXStatusBar::SetStep(std::int32_t step) {
    // The step outlives EndProgress, so the next display starts with the last one set.
    if (m_bar != nullptr)
        m_step = step;
}

void CXStatusBar::RequestIdleUpdate() {
    if (m_idlePending)
        return;
    m_idlePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the callback runs, so that a request made inside it queues another update
        // instead of being swallowed. Requests made earlier, while one is pending, merge into that
        // one.
        m_idlePending = false;
        ++m_idleUpdates;
        if (isVisible() && parentWidget() != nullptr && onIdleUpdate)
            onIdleUpdate();
    });
}

void CXStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The display's rectangles derive from pane 1, which moves with the width, so they are worked
    // out anew.
    if (m_bar != nullptr) {
        (void)BeginProgress(QString::fromStdString(m_progress.Caption()), m_progress.Upper(),
                            m_progress.RangeLower());
    }
}

void CXStatusBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setFont(font());
    for (int pane = 0; pane < 3; ++pane) {
        const QRect r = PaneGeometry(pane);
        painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws the outline at x plus width, so the rectangle is shrunk by one to
        // stay inside the pane.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         m_panes[static_cast<std::size_t>(pane)]);
    }
    if (m_bar == nullptr)
        return;
    // The caption and the detail text lie over the panes, on the bar's grey.
    const auto drawOver = [&](const PaneRect& r, const std::string& text) {
        const QRect area = Rect(r);
        painter.fillRect(area, kBarGrey);
        painter.setPen(Qt::black);
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         QString::fromStdString(text));
    };
    drawOver(m_progress.CaptionRect(), m_progress.Caption());
    if (!m_progress.ShownDetail().empty())
        drawOver(m_progress.DetailRect(), m_progress.ShownDetail());
}

} // namespace irisett
