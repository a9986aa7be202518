/*
 * Simulates a live camera picture with a timer-driven widget and offers it to dialogs as a
 * dispatch object. Incoming calls pass through the dispatch map, and those that need the picture
 * reach it through View, which throws once the widget is gone. In the other direction, the
 * widget's close signal and the control's own notices leave through Fire to the advised sinks.
 */
#include <correlation-module/ui/fcs_camera_control.h>

#include <platform/automation/hresult.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace fluctor {

namespace {

using platform::DispatchException;
using platform::Variant;

// At 100 ms a frame the picture runs at about ten frames a second.
constexpr int kFrameMilliseconds = 100;
constexpr int kSpecks = 40;

[[noreturn]] void Fail(platform::HResult code) {
    throw DispatchException(code, "The camera picture was closed.");
}

} // namespace

CFcsCameraWidget::CFcsCameraWidget(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kPictureWidth, kPictureHeight);
    m_timer->setInterval(kFrameMilliseconds);
    connect(m_timer, &QTimer::timeout, this, [this] {
        ++m_frame;
        update();
    });
}

void CFcsCameraWidget::SetLive(bool live) {
    // Starting a running camera changes nothing, so its frame count does not fall back to 0.
    if (live == m_live)
        return;
    m_live = live;
    if (live) {
        m_frame = 0;
        m_timer->start();
    } else {
        m_timer->stop();
    }
    // The repaint after a stop replaces the last frame by the stopped text.
    update();
}

void CFcsCameraWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(16, 16, 16));
    if (!m_live) {
        painter.setPen(QColor(160, 160, 160));
        painter.drawText(rect(), Qt::AlignCenter, tr("Camera stopped"));
        return;
    }
    // Specks on fixed tracks: each drifts slowly and blinks a little, as a sample does.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Time comes from the frame count alone, 0.05 a frame or about 0.5 a second, so a repaint
    // between two ticks draws the same picture.
    const double t = m_frame * 0.05;
    for (int i = 0; i < kSpecks; ++i) {
        // The centre stays between 5 and 95 percent of each side: at a width of 320, x runs from
        // 16 to 304.
        const double x = width() * (0.5 + 0.45 * std::sin(i * 2.39996 + t * (0.2 + i % 5 * 0.05)));
        const double y =
            height() * (0.5 + 0.45 * std::cos(i * 1.61803 + t * (0.15 + i % 3 * 0.05)));
        // The sine term is scaled to 0..1, so the green level stays within 120 to 220.
        const int level = 120 + static_cast<int>(100 * (0.5 + 0.5 * std::sin(t * 3 + i)));
        painter.setBrush(QColor(0, level, 0));
        painter.drawEllipse(QPointF(x, y), 2.5 + i % 3, 2.5 + i % 3);
    }
}

void CFcsCameraWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit closeRequested();
}

void CFcsCameraWidget::keyPressEvent(QKeyEvent* event) {
    // Return is consumed here and does not reach the host's default button; other keys go to the
    // base class, which lets them pass on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit closeRequested();
    else
        QWidget::keyPressEvent(event);
}

CFcsCameraControl::CFcsCameraControl()
    : m_widget(new CFcsCameraWidget), m_connections(std::make_unique<QObject>()) {
    // The lambda holds a raw pointer to this control, so the connection is bound to m_connections
    // and ends with it.
    QObject::connect(m_widget, &CFcsCameraWidget::closeRequested, m_connections.get(),
                     [this] { Fire(ICameraControlEvents::CloseHost); });
}

CFcsCameraControl::~CFcsCameraControl() {
    // Connections go first, since a widget taken by a dialog may outlive this control and still
    // emit. Only a widget that no parent took is deleted here; one already destroyed reads as
    // null.
    m_connections.reset();
    if (m_widget && m_widget->parent() == nullptr)
        delete m_widget.data();
}

CFcsCameraWidget& CFcsCameraControl::View() {
    if (!m_widget)
        Fail(platform::E_FAIL);
    return *m_widget;
}

void CFcsCameraControl::StartLive(std::int32_t mode) {
    // The picture is checked before the mode, so a closed picture throws, while an unknown mode
    // such as 2 is reported by the error event and the call itself returns normally.
    CFcsCameraWidget& view = View();
    if (mode != CFcsCameraWidget::kLiveMode) {
        FireError("The camera has no live mode " + std::to_string(mode) + ".");
        return;
    }
    view.SetLive(true);
}

void CFcsCameraControl::WindowShown() {
    const CFcsCameraWidget& view = View();
    // The position is relative to the parent: a picture at (10, 20) asks for 10, 20, 330, 260, and
    // one without a parent for 0, 0, 320, 240.
    const QPoint at = view.parentWidget() ? view.pos() : QPoint();
    Fire(ICameraControlEvents::ResizeHost,
         {Variant(std::int32_t{at.x()}), Variant(std::int32_t{at.y()}),
          Variant(std::int32_t{at.x() + CFcsCameraWidget::kPictureWidth}),
          Variant(std::int32_t{at.y() + CFcsCameraWidget::kPictureHeight})});
}

void CFcsCameraControl::Fire(const platform::MemberInfo& row, std::vector<Variant> args) {
    // A sink may let the last reference go while it runs.
    const platform::ComPtr<CFcsCameraControl> keep(this);
    (void)m_sinks.fireArgs(row.id, args);
}

void CFcsCameraControl::FireError(std::string description) {
    // The text is stored before the event because a handler may read ErrorDescription while it
    // runs.
    m_error = std::move(description);
    Fire(ICameraControlEvents::Error);
}

const platform::DispatchMap& CFcsCameraControl::dispatchMap() {
    using platform::bind;
    using platform::bindProperty;
    static const platform::DispatchMap map(
        "ICameraControl", ICameraControl::kRows,
        {
            bind<ICameraControl::GetPictureSize>(
                [](CFcsCameraControl& c, std::int32_t& width, std::int32_t& height) {
                    (void)c.View();
                    width = CFcsCameraWidget::kPictureWidth;
                    height = CFcsCameraWidget::kPictureHeight;
                }),
            bind<ICameraControl::StartLive>(
                [](CFcsCameraControl& c, std::int32_t mode) { c.StartLive(mode); }),
            bind<ICameraControl::StopLive>([](CFcsCameraControl& c) { c.View().SetLive(false); }),
            bind<ICameraControl::WindowShown>([](CFcsCameraControl& c) { c.WindowShown(); }),
            bindProperty<ICameraControl::ErrorDescription>(
                [](CFcsCameraControl& c) { return c.m_error; }, nullptr),
        });
    return map;
}

} // namespace fluctor
