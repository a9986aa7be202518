// The program's main frame.
#include <pinhole/program/shell/ui/main_frame.h>

#include <pinhole/program/engine/adjust_report.h>

#include <platform/base/answers.h>
#include <platform/ui/message_box.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <ctime>

namespace irisett {

namespace {

// Period of the timer that asks the status bar for a refresh, so the date and time panes keep
// moving without any user action.
constexpr int kMinuteMs = 60000;
constexpr int kPaneMargin = 3;
constexpr int kStatusBarHeight = 20;

// The format decides the result: "%H:%M" at five past nine gives "09:05", while "%x" follows the C
// locale. strftime writes bytes in that locale's encoding, hence fromLocal8Bit rather than
// fromUtf8.
QString TimeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    (void)localtime_r(&now, &local);
    char text[64] = {};
    (void)std::strftime(text, sizeof text, format, &local);
    return QString::fromLocal8Bit(text);
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setFixedSize(kFrameWidth, kFrameHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The screen's own origin is added because a primary screen need not start at 0,0. On a
        // 1920 x 1080 screen at the origin the frame lands at (1920 - 1024) / 2 = 448 and (1080 -
        // 768) / 2 = 156.
        move(area.x() + (area.width() - kFrameWidth) / 2,
             area.y() + (area.height() - kFrameHeight) / 2);
    }
    setWindowTitle(kFrameTitle);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    m_statusBar = new CXStatusBar(central);
    m_statusBar->setFixedHeight(kStatusBarHeight);
    layout->addWidget(m_statusBar);
    setCentralWidget(central);
    SetPane(0, "Ready");
    SetPane(1, "Date");
    SetPane(2, "Time");
    // The panes are written from this callback alone once the first texts are set; the constructor
    // and the minute timer merely request an update.
    m_statusBar->onIdleUpdate = [this] {
        OnUpdateDate();
        OnUpdateTime();
    };
    m_statusBar->RequestIdleUpdate();
    m_minuteTimer = startTimer(kMinuteMs);
    // Passing this as the context object ends the connection with the frame, so the lambda can't
    // run on a destroyed one.
    QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { OnActivateApp(state == Qt::ApplicationActive); });
}

CMainFrame::~CMainFrame() {
    if (m_minuteTimer != 0)
        killTimer(m_minuteTimer);
}

void CMainFrame::SetDocumentTitle(const QString& title) {
    setWindowTitle(QString(kFrameTitle) + " - " + title);
}

void CMainFrame::SetView(QWidget* view) {
    auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
    // The previous view only leaves the layout. It is neither deleted nor given another parent, so
    // it stays a child of the central widget.
    if (m_view != nullptr)
        layout->removeWidget(m_view);
    m_view = view;
    if (view != nullptr) {
        view->setParent(centralWidget());
        // Index 0 puts the view above the stretch and the status bar.
        layout->insertWidget(0, view, 1);
    }
}

void CMainFrame::SetPane(int pane, const QString& text) {
    // Pane 0 keeps the width the status bar gives it. The others follow their text: one 50 pixels
    // wide gets a 53 pixel pane.
    if (pane > 0)
        m_statusBar->SetPaneWidth(pane, QFontMetrics(m_statusBar->font()).horizontalAdvance(text) +
                                            kPaneMargin);
    m_statusBar->SetPaneText(pane, text);
}

void CMainFrame::OnUpdateDate() {
    SetPane(1, TimeText("%x"));
}

void CMainFrame::OnUpdateTime() {
    SetPane(2, TimeText("%H:%M"));
}

void CMainFrame::OnActivateApp(bool active) {
    if (!active && isMinimized()) {
        m_leftMinimized = true;
        return;
    }
    if (m_leftMinimized)
        showNormal();
}

void CMainFrame::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_minuteTimer)
        m_statusBar->RequestIdleUpdate();
    else
        QMainWindow::timerEvent(event);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Clearing the flag raises another state change, but that one no longer finds the frame
    // maximized, so the handler doesn't loop.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
        resize(kFrameWidth, kFrameHeight);
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A missing view is only reported; the close then goes on to the question below.
    if (m_view == nullptr) {
        QApplication::beep();
        (void)platform::messageBox("NO VIEW", kPinholeAdjustmentCaption,
                                   platform::MB_OK | platform::MB_ICONWARNING, this);
    }
    // The callback is tested first because calling an empty std::function throws.
    if (canCloseFrame && !canCloseFrame()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace irisett
