// The annotation popup: placement, painting, the forwarded mouse and its closing.
#include <data-server/analysis/ui/annotation_window.h>

#include <data-server/analysis/annotation_placement.h>

#include <platform/ui/gdi_drawing.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThread>

namespace ostra {

namespace {

// 0xCFFFFF as a COLORREF: pale yellow.
const QColor kPaper(0xFF, 0xFF, 0xCF);

// The event that carries the close command to the popup's thread.
class CAnnotationCommandEvent final : public QEvent {
public:
    explicit CAnnotationCommandEvent(int command) : QEvent(EventType()), m_command(command) {}
    int Command() const { return m_command; }
    // The type is registered on first use and then shared, so the posting and the receiving side
    // compare the same number. registerEventType hands out a value from the user range that no
    // other caller gets.
    static QEvent::Type EventType() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

private:
    int m_command;
};

QFont AnnotationFont() {
    return platform::CreateStandardFont(CAnnotationWindow::kFontFace, CAnnotationWindow::kFontSize);
}

} // namespace

// ---- the link ------------------------------------------------------------------------------

bool CAnnotationLink::Close() {
    CAnnotationWindow* window = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_window)
            return false;
        // The pointer was checked under the same lock, so reading the window's thread here cannot
        // meet a window that is half destroyed.
        if (m_window->thread() != QThread::currentThread()) {
            // The window cannot go while the lock is held: its destructor takes it first.
            m_window->PostClose();
            // True means only that the command is queued: IsAlive stays true until event() handles
            // it on the window's thread.
            return true;
        }
        // Taking the pointer out makes a second Close return false, though the object lives until
        // the event loop deletes it. The lock is released before hide(), since the mutex is not
        // recursive and a handler run by hiding may ask the link.
        window = std::exchange(m_window, nullptr);
    }
    // Later, not at once: the close may come from a handler the popup itself is in.
    window->hide();
    window->deleteLater();
    return true;
}

bool CAnnotationLink::IsAlive() const {
    const std::lock_guard lock(m_mutex);
    return m_window != nullptr;
}

CAnnotationWindow* CAnnotationLink::Window() const {
    const std::lock_guard lock(m_mutex);
    return m_window;
}

std::string CAnnotationLink::Text() const {
    const std::lock_guard lock(m_mutex);
    // The link's copy of the text outlives the window, so the pointer decides whether it still
    // counts.
    return m_window ? m_text : std::string();
}

// ---- the window ----------------------------------------------------------------------------

CAnnotationWindow::CAnnotationWindow(QWidget* pane, int id)
    : QWidget(pane->window(), Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_pane(pane), m_id(id), m_link(std::make_shared<CAnnotationLink>()) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves with no button held would not arrive here, and forward() could not
    // pass them to the pane.
    setMouseTracking(true);
    m_link->m_window = this;
}

CAnnotationWindow::~CAnnotationWindow() {
    // This also covers a window deleted by its parent without a Close. Holders of the shared link
    // then find null.
    const std::lock_guard lock(m_link->m_mutex);
    m_link->m_window = nullptr;
}

CAnnotationWindow* CAnnotationWindow::Show(QWidget* pane, const std::string& text, int x, int y,
                                           bool placeLeft, int id) {
    if (!pane)
        return nullptr;
    auto* window = new CAnnotationWindow(pane, id);
    // A provisional size only: UpdateText places the popup before show(), so it first appears
    // where it belongs.
    window->setGeometry(0, 0, 10, 10);
    (void)window->UpdateText(text, x, y, placeLeft);
    window->show();
    return window;
}

bool CAnnotationWindow::UpdateText(const std::string& text, int x, int y, bool placeLeft) {
    m_text = text;
    m_anchor = QPoint(x, y);
    m_placeLeft = placeLeft;
    {
        // The link holds a second copy for readers on other threads; painting uses m_text, which
        // stays on the window's thread.
        const std::lock_guard lock(m_link->m_mutex);
        m_link->m_text = text;
    }
    place();
    update();
    return true;
}

void CAnnotationWindow::place() {
    const QSize size = platform::MeasureMultilineText(AnnotationFont(), m_text.c_str());
    const QScreen* screen = QGuiApplication::screenAt(m_anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // An anchor outside every screen falls back to the primary one. With no screen at all, the
    // text's own rectangle at the anchor serves as the desktop.
    const QRect desktop = screen ? screen->availableGeometry() : QRect(m_anchor, size);
    setGeometry(PlaceAnnotation(size, m_anchor, m_placeLeft, desktop));
}

void CAnnotationWindow::PostClose() {
    QCoreApplication::postEvent(this, new CAnnotationCommandEvent(kCloseCommand));
}

bool CAnnotationWindow::event(QEvent* e) {
    if (e->type() == CAnnotationCommandEvent::EventType()) {
        if (static_cast<CAnnotationCommandEvent*>(e)->Command() == kCloseCommand) {
            {
                // Cleared here and not left to the destructor, which runs only after the deferred
                // deletion. The lock ends before hide(), as in Close.
                const std::lock_guard lock(m_link->m_mutex);
                m_link->m_window = nullptr;
            }
            hide();
            deleteLater();
        }
        return true;
    }
    if (e->type() == QEvent::ApplicationDeactivate)
        hide();
    return QWidget::event(e);
}

void CAnnotationWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = rect();
    (void)platform::FrameRectColor(painter, client, Qt::black);
    // Inside the one-pixel frame: a client of 100 by 40 gives a paper of 98 by 38 at (1, 1).
    const QRect paper = client.adjusted(1, 1, -1, -1);
    (void)platform::FillRectOutside(painter, paper.adjusted(2, 2, -2, -2), paper, kPaper);
    const QRect text =
        client.adjusted(kAnnotationFrame, kAnnotationFrame, -kAnnotationFrame, -kAnnotationFrame);
    (void)platform::DrawMultilineText(painter, AnnotationFont(), text.left(), text.top(), text,
                                      m_text.c_str(), Qt::black, kPaper);
}

void CAnnotationWindow::forward(QMouseEvent* e) {
    // The popup's parent is the pane's top-level window, so the pane can be destroyed first; the
    // QPointer is then null and the event is dropped.
    QWidget* pane = m_pane.data();
    if (!pane)
        return;
    const QPointF global = e->globalPosition();
    // A new event is needed because the local position must be the pane's, while the global
    // position, buttons and modifiers stay. sendEvent delivers it before returning, so it can live
    // on the stack.
    QMouseEvent passed(e->type(), pane->mapFromGlobal(global), global, e->button(), e->buttons(),
                       e->modifiers());
    QCoreApplication::sendEvent(pane, &passed);
}

void CAnnotationWindow::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    forward(e);
}

void CAnnotationWindow::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    forward(e);
}

void CAnnotationWindow::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    forward(e);
}

} // namespace ostra
