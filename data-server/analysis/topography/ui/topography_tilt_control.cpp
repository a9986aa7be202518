// The tilt bars and the tilt drag of the topography image panes.
#include <data-server/analysis/topography/ui/topography_tilt_control.h>

#include <data-server/analysis/topography/topography_tilt_bar.h>
#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/views/ui/recording_view.h>

#include <QCursor>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ostra {

namespace {

constexpr int kTilt = 1386;
constexpr int kHorizontalBarId = 1477;
constexpr int kVerticalBarId = 1478;
constexpr int kTiltEnded = 1476;

// Letting go of a bar's arrow, page area or thumb ends its scrolling.
class ReleaseWatch final : public QObject {
public:
    explicit ReleaseWatch(std::function<void()> released) : m_released(std::move(released)) {}
    // The filter only watches: it hands back the base class's result, so the release still reaches
    // the scroll bar. The readout is closed before the bar handles the release itself.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease)
            m_released();
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_released;
};

} // namespace

// The watch calls back into this control and is owned by it, so the captured pointer does not
// outlive its target.
CTopographyTiltControl::CTopographyTiltControl(QWidget& pane, BarOf bar)
    : m_pane(pane), m_bar(std::move(bar)),
      m_releaseWatch(std::make_unique<ReleaseWatch>([this] { CloseReadout(); })) {}

CTopographyTiltControl::~CTopographyTiltControl() {
    CloseReadout();
}

CAnnotationWindow* CTopographyTiltControl::Readout() const {
    return m_readout.data();
}

void CTopographyTiltControl::CloseReadout() {
    if (m_readout)
        m_readout->close();
    m_readout = nullptr;
}

// The readout follows the cursor along the moving bar and is held to the bar's ends when the
// cursor runs past them. Across the bar its distance is fixed: a horizontal bar whose top is at y
// 284 puts it at y 244.
void CTopographyTiltControl::ShowReadout(bool horizontal, int position) {
    QScrollBar* bar = m_bars[horizontal ? 0 : 1];
    if (!bar)
        return;
    const QPoint cursor = m_pane.mapFromGlobal(QCursor::pos());
    const QRect place = bar->geometry();
    const QPoint at = horizontal ? QPoint(std::clamp(cursor.x(), place.left(), place.right()),
                                          place.top() - kReadoutDistance)
                                 : QPoint(place.right() + kReadoutDistance,
                                          std::clamp(cursor.y(), place.top(), place.bottom()));
    const QPoint screen = m_pane.mapToGlobal(at);
    const std::string text = TiltAngleText(position);
    // One window serves the whole movement: the first change opens it, later ones move it and
    // replace its text. The guarded pointer turns null if the window is destroyed elsewhere, and
    // the next change then opens a new one.
    if (m_readout)
        (void)m_readout->UpdateText(text, screen.x(), screen.y(), false);
    else
        m_readout = CAnnotationWindow::Show(&m_pane, text, screen.x(), screen.y(), false,
                                            horizontal ? kHorizontalBarId : kVerticalBarId);
}

void CTopographyTiltControl::Create() {
    for (int k = 0; k < 2; ++k) {
        auto* bar = new QScrollBar(k == 0 ? Qt::Horizontal : Qt::Vertical, &m_pane);
        bar->setObjectName(k == 0 ? QStringLiteral("tilt-1477") : QStringLiteral("tilt-1478"));
        // A Qt scroll bar spans maximum - minimum + page step. Taking the page off the maximum and
        // adding 1 lets the thumb's far end stand for kMaximum when the bar is at its end.
        bar->setRange(TopographyTiltBar::kMinimum,
                      TopographyTiltBar::kMaximum - TopographyTiltBar::kPage + 1);
        bar->setPageStep(TopographyTiltBar::kPage);
        bar->hide();
        QObject::connect(bar, &QScrollBar::valueChanged, &m_pane,
                         [this, k](int position) { OnBarMoved(k == 0, position); });
        // sliderReleased comes only from the thumb; the arrows and the page area do not emit it,
        // which is why the event filter is installed as well.
        QObject::connect(bar, &QScrollBar::sliderReleased, &m_pane, [this] { CloseReadout(); });
        bar->installEventFilter(m_releaseWatch.get());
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
            // Without the blocker setValue would emit valueChanged and run OnBarMoved, which would
            // write the bar position's slope back over the exact one, open a readout and send a
            // second tilt command during a drag.
            const QSignalBlocker quiet(tilt);
            tilt->setValue(TiltBarPosition(k == 0 ? bar->ManualTiltX() : bar->ManualTiltY()));
        }
        tilt->setVisible(on);
    }
    Place();
    return on;
}

// Each bar stops short of the other, leaving the corner free. In a 400 x 300 pane with bars 16
// thick the horizontal one gets (0, 284) with 384 x 16, the vertical one (384, 0) with 16 x 284.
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
    // A scroll bar carries one slope, so the other is read back from the dialog bar and passed
    // through unchanged.
    const double slope = TiltBarSlope(position);
    if (horizontal)
        bar->SetManualTiltValues(slope, bar->ManualTiltY());
    else
        bar->SetManualTiltValues(bar->ManualTiltX(), slope);
    ShowReadout(horizontal, position);
    TellTopographyWindow(m_pane, kTilt, false);
    m_pane.update();
}

// False leaves the press to the pane, which can then use the drag for something else.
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
    // The distance counts from the previous move, not from the press, because the slopes already
    // hold the earlier steps. Moves to x 100, 104 and 110 bring 4 and then 6 pixels, at 0.005 each
    // 0.05 in all.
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
    // "Manu Tilt" is let up before the command is posted, so the window finds it up when it shows
    // the tilt bars again and they are hidden. Posting lets the mouse event finish first.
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
    // A posted command can outlast the window; the guarded pointer then gives null, the cast fails
    // and nothing is sent. A parent that is not a recording view is passed over the same way.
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
