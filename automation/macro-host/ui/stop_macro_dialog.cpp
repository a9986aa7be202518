// The Stop Macros window and what a program with windows adds to the macro host.
#include <automation/macro-host/ui/stop_macro_dialog.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/ui/host_frame_window.h>
#include <automation/macro-host/ui/macro_editor_window_link.h>
#include <automation/macro-host/ui/placed_widget.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/ui/break_key.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/ui_resources.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>

#include <cmath>

namespace kyr7vba {

namespace {

// The window's size and its controls' places, in dialog units.
constexpr int kWidthDu = 82;
constexpr int kHeightDu = 36;
constexpr const char* kStopText = "Stop";
constexpr const char* kBreakHint = "or Press CTRL+Break";

// The stop sign shown beside the button, unless the program registered a picture of its own.
QImage StopIcon() {
    // A registered picture is returned at whatever size it has; the 32 by 32 sign below is drawn
    // only when the load gives a null image.
    QImage registered = platform::loadIconResource(kStopMacroIconId);
    if (!registered.isNull())
        return registered;
    QImage icon(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill the corners around the octagon would
    // show garbage.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF octagon;
    constexpr double kPi = 3.14159265358979323846;
    for (int corner = 0; corner < 8; ++corner) {
        // The extra eighth of pi turns the octagon so that it has flat edges at the top and
        // bottom. Corner 0 lies at 22.5 degrees, about (29.9, 21.7); the radius of 15 around the
        // centre 16 leaves room in the 32 pixels for half of the 2 pixel pen.
        const double angle = kPi / 8 + corner * kPi / 4;
        octagon << QPointF(16 + 15 * std::cos(angle), 16 + 15 * std::sin(angle));
    }
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(200, 0, 0));
    painter.drawPolygon(octagon);
    painter.fillRect(QRectF(8, 14, 16, 4), Qt::white);
    return icon;
}

// The dialog units stand for a narrower font than the one the desktop may give: the hint gets
// a smaller size rather than being cut off.
void FitTextToWidth(QLabel& label) {
    // Goes down in half points while the text is wider than the label, and stops at 5 points even
    // if it still doesn't fit. The label needs its text and geometry before the call. A font sized
    // in pixels reports a point size of -1, so it is left as it is.
    QFont font = label.font();
    while (QFontMetrics(font).horizontalAdvance(label.text()) > label.width() &&
           font.pointSizeF() > 5.0)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label.setFont(font);
}

// Ctrl+Break (and Ctrl+Pause, the same key on most keyboards) in any window of the program.
class BreakKeyFilter final : public QObject {
public:
    // The filter belongs to the Qt application and can outlive the macro host, hence the weak
    // pointer: once the host is gone the key passes on like any other.
    BreakKeyFilter(std::weak_ptr<CKyr7VbaApp> application, QObject* parent)
        : QObject(parent), m_application(std::move(application)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            if (platform::isCtrlBreak(*static_cast<const QKeyEvent*>(event))) {
                if (const auto app = m_application.lock()) {
                    (void)app->BreakMacros();
                    // Consumes the key, so the focused widget doesn't get it as well.
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::weak_ptr<CKyr7VbaApp> m_application;
};

} // namespace

CStopMacroDlg::CStopMacroDlg(const CTools& tools, QWidget* parent, std::function<void()> stop)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_tools(tools),
      m_stop(new QPushButton(kStopText, this)), m_icon(new QLabel(this)),
      m_text(new QLabel(kBreakHint, this)) {
    setObjectName("StopMacroDlg");
    setWindowTitle(kStopMacrosCaption);
    setFixedSize(platform::dialogUnitsToPixels(0, 0, kWidthDu, kHeightDu).size());
    m_icon->setGeometry(platform::dialogUnitsToPixels(4, 3, 20, 20));
    m_icon->setPixmap(QPixmap::fromImage(StopIcon()));
    m_stop->setObjectName("Stop");
    m_stop->setProperty("controlId", kStopButtonId);
    m_stop->setGeometry(platform::dialogUnitsToPixels(28, 4, 50, 14));
    m_stop->setDefault(true);
    m_text->setGeometry(platform::dialogUnitsToPixels(4, 24, 76, 9));
    // Must follow setGeometry, since the fitting measures against the label's width.
    FitTextToWidth(*m_text);
    QObject::connect(m_stop, &QPushButton::clicked, this, [this, stop = std::move(stop)] {
        if (stop)
            stop();
        raise();
    });
    // The stored place is looked for before the restore. Only a window that has none is moved
    // clear of the program's other windows; otherwise the person's own choice of place stands.
    CPlacedWidget placed(*this);
    const bool first = HasNoStoredPlace(m_tools, kStopMacrosPositionName);
    RestoreWindowPosition(&placed, kStopMacrosPositionName, m_tools);
    if (first)
        PlaceClearOfProgramWindows(*this);
}

CStopMacroDlg::~CStopMacroDlg() {
    const CPlacedWidget placed(*this);
    SaveWindowPosition(&placed, kStopMacrosPositionName, m_tools);
}

// The QPointer is null when a parent window has already destroyed the dialog, and deleting null
// does nothing, so the dialog is never deleted twice.
CStopMacroWindow::~CStopMacroWindow() {
    delete m_dialog.data();
}

void CStopMacroWindow::Show() {
    if (m_dialog) {
        m_dialog->show();
        m_dialog->raise();
    }
}

void CStopMacroWindow::Hide() {
    if (m_dialog)
        m_dialog->hide();
}

void InstallMacroHostWindows(CKyr7VbaApp& application, HostCommandDialogs dialogs) {
    // The factory is kept by the application; a shared pointer captured in it would make the
    // application keep itself alive.
    const std::weak_ptr<CKyr7VbaApp> weak = application.Self();
    application.SetStopWindowFactory([weak](std::int32_t hostWindow, std::function<void()> stop)
                                         -> std::unique_ptr<IStopMacroWindow> {
        const auto app = weak.lock();
        if (!app || app->Tools() == nullptr)
            return nullptr;
        // Without a host window, or with a handle that belongs to no Qt widget of this process,
        // the dialog gets no parent and its handle alone destroys it.
        QWidget* parent = hostWindow != 0 ? QWidget::find(static_cast<WId>(hostWindow)) : nullptr;
        return std::make_unique<CStopMacroWindow>(
            new CStopMacroDlg(*app->Tools(), parent, std::move(stop)));
    });
    // Serves the events that are pending and returns without waiting for more, so running code is
    // not held up by an idle queue.
    application.SetEventPump([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
    // The filter is a child of the Qt application and goes with it. Each call adds one more, and a
    // filter whose host has ended lets keys through.
    if (QCoreApplication* qt = QCoreApplication::instance())
        qt->installEventFilter(new BreakKeyFilter(weak, qt));
    InstallMacroEditor(application);
    InstallHostFrameWindow(application, std::move(dialogs));
}

} // namespace kyr7vba
