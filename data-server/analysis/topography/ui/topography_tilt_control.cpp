// The tilt bars and the tilt drag of the topography image panes.
#include <data-server/analysis/topography/ui/topography_tilt_control.h>

#include <data-server/analysis/topography/topography_tilt_bar.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/views/ui/recording_view.h>

#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ostra {

namespace {

constexpr int kTilt = 1386;
constexpr int kTiltEnded = 1476;

} // namespace

CTopographyTiltControl::CTopographyTiltControl(QWidget& pane, BarOf bar)
    : m_pane(pane), m_bar(std::move(bar)) {}

void CTopographyTiltControl::Create() {
    for (int k = 0; k < 2; ++k) {
        auto* bar = new QScrollBar(k == 0 ? Qt::Horizontal : Qt::Vertical, &m_pane);
        bar->setObjectName(k == 0 ? QStringLiteral("tilt-1477") : QStringLiteral("tilt-1478"));
        bar->setRange(TopographyTiltBar::kMinimum,
                      TopographyTiltBar::kMaximum - TopographyTiltBar::kPage + 1);
        bar->setPageStep(TopographyTiltBar::kPage);
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, &m_pane,
                         [this, k](int position) { OnBarMoved(k == 0, position); });
        m_bars[k] = bar;
    }
}

QScrollBar* CTopographyTiltControl::TiltBar(bool horizontal) const {
    return m_bars[horizontal ? 0 : 1];
}

bool CTopographyTiltControl::Show() {
    const CTopographyDialogBar* bar = m_bar();
    const bool on = bar && bar->IsManualTilt() != 0;
    for (int k = 0; k < 2; ++k) {
        QScrollBar* tilt = m_bars[k];
        if (!tilt)
            continue;
        if (on) {
            const QSignalBlocker quiet(tilt);
            tilt->setValue(TiltBarPosition(k == 0 ? bar->ManualTiltX() : bar->ManualTiltY()));
        }
        tilt->setVisible(on);
    }
    Place();
    return on;
}

void CTopographyTiltControl::Place() {
    const int size = m_pane.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int w = std::max(m_pane.width(), 100), h = std::max(m_pane.height(), 100);
    if (m_bars[0])
        m_bars[0]->setGeometry(0, h - size, w - size, size);
    if (m_bars[1])
        m_bars[1]->setGeometry(w - size, 0, size, h - size);
}

void CTopographyTiltControl::OnBarMoved(bool horizontal, int position) {
    CTopographyDialogBar* bar = m_bar();
    if (!bar)
        return;
    const double slope = TiltBarSlope(position);
    if (horizontal)
        bar->SetManualTiltValues(slope, bar->ManualTiltY());
    else
        bar->SetManualTiltValues(bar->ManualTiltX(), slope);
    m_pane.setToolTip(QString::fromStdString(TiltAngleText(position)));
    TellTopographyWindow(m_pane, kTilt, false);
    m_pane.update();
}

bool CTopographyTiltControl::Press(const QPoint& at) {
    const CTopographyDialogBar* bar = m_bar();
    if (!bar || !bar->IsManualTilt())
        return false;
    m_dragging = true;
    m_last = at;
    return true;
}

bool CTopographyTiltControl::Move(const QPoint& at) {
    CTopographyDialogBar* bar = m_bar();
    if (!m_dragging || !bar)
        return false;
    const QPoint moved = at - m_last;
    m_last = at;
    bar->SetManualTiltValues(TiltSlopeAfterDrag(bar->ManualTiltX(), moved.x()),
                             TiltSlopeAfterDrag(bar->ManualTiltY(), moved.y()));
    (void)Show();
    TellTopographyWindow(m_pane, kTilt, false);
    return true;
}

bool CTopographyTiltControl::Release() {
    if (!m_dragging)
        return false;
    m_dragging = false;
    if (CTopographyDialogBar* bar = m_bar())
        bar->SetManualTilt(false);
    TellTopographyWindow(m_pane, kTiltEnded, true);
    return true;
}

void TellTopographyWindow(QWidget& pane, int command, bool post) {
    QWidget* parent = pane.parentWidget();
    if (!parent)
        return;
    const auto deliver = [parent = QPointer<QWidget>(parent), command] {
        if (auto* view = dynamic_cast<CRecordingView*>(parent.data()))
            (void)view->OnCommand(command, 0);
    };
    if (post)
        QMetaObject::invokeMethod(parent, deliver, Qt::QueuedConnection);
    else
        deliver();
}

} // namespace ostra
