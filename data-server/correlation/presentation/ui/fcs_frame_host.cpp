// The correlation frame as the window manager sees it.
#include <data-server/correlation/presentation/ui/fcs_frame_host.h>

#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_bar_windows.h>
#include <data-server/correlation/presentation/ui/fcs_frame.h>
#include <data-server/correlation/presentation/ui/fcs_status_bar_window.h>
#include <data-server/correlation/presentation/ui/fcs_view.h>
#include <data-server/correlation/presentation/ui/fcs_view_factory.h>
#include <data-server/panels/bars/ui/right_bar_dock.h>
#include <data-server/recording/ui/frame_rect_qt.h>

#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>

#include <atomic>

namespace ostra {

namespace {

// Frames activated later stand higher.
std::atomic<std::int64_t> g_activations{0};

// The downcast is unchecked. It holds for views made by CreateView, which hands out CFcsView
// objects.
CFcsView* WidgetOf(IFcsView& view) {
    return static_cast<CFcsView*>(&view);
}

// The casts rely on the caller pairing each bar id with its own bar class. Bars without a special
// window get the general one.
CExtendedDialogBar* NewBarWindow(FcsBar which, CFcsDialogBarWithPipes& bar) {
    switch (which) {
    case FcsBar::Correlation:
        return new CFcsCorrelationBarWindow(static_cast<CFcsCorrelationDialogBar&>(bar));
    case FcsBar::Table:
        return new CFcsTableBarWindow(static_cast<CFcsTableDialogBar&>(bar));
    case FcsBar::Status:
    case FcsBar::ViewSelect:
    case FcsBar::Print:
        break;
    }
    return new CDialogBarWithPipesWindow(bar);
}

} // namespace

CFcsFrameHost::CFcsFrameHost(CFcsWindowManager& manager, QWidget* hostWindow, QMdiArea* mdiArea)
    : m_manager(manager), m_mdiArea(mdiArea) {
    if (hostWindow) {
        m_frame = new CFcsVbFrameWindow(*this);
        // Qt::Window keeps the frame a top-level window although it has a parent; without the flag
        // it would be embedded in the host window as a plain child.
        m_frame->setParent(hostWindow, Qt::Window);
        m_frame->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        m_frame = new CFcsMdiChildWindow(*this);
        if (mdiArea) {
            QMdiSubWindow* sub = mdiArea->addSubWindow(m_frame);
            // The sub-window wraps the frame, so closing it must delete the wrapper, and the frame
            // goes with it as its child.
            sub->setAttribute(Qt::WA_DeleteOnClose);
        } else {
            m_frame->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    // From here the deletion of the frame widget also deletes this object, so no other owner may
    // delete it.
    setParent(m_frame);
    m_frame->setDockOptions(QMainWindow::AnimatedDocks);
    // A new window's default size, from which the first view's placement starts: three
    // quarters of the MDI area; a top-level window of 640 x 480, which fits into one screen of
    // a desktop made of several.
    if (mdiArea && !hostWindow)
        Outer()->resize(mdiArea->viewport()->size() * 3 / 4);
    else
        Outer()->resize(640, 480);
    // Incrementing before reading gives the first frame rank 1, and a new frame ranks above those
    // made or activated earlier.
    m_rank = ++g_activations;
}

CFcsFrameHost::~CFcsFrameHost() = default;

// Null once OnFrameDestroyed has run. The geometry methods that use the result unchecked need a
// live frame, that is, IsWindow() must be true.
QWidget* CFcsFrameHost::Outer() const {
    return m_frame ? m_frame->Outer() : nullptr;
}

bool CFcsFrameHost::IsMinimizedOrMaximized() const {
    const QWidget* outer = Outer();
    return outer && (outer->isMinimized() || outer->isMaximized());
}

bool CFcsFrameHost::IsMinimized() const {
    const QWidget* outer = Outer();
    return outer && outer->isMinimized();
}

// ---- views ----

IFcsView* CFcsFrameHost::CreateView(FcsViewType type) {
    if (!m_frame)
        return nullptr;
    CFcsView* view = CreateFcsView(type, m_manager, &m_frame->Views());
    if (view)
        m_frame->Views().addWidget(view);
    return view;
}

void CFcsFrameHost::DestroyView(IFcsView& view) {
    delete WidgetOf(view);
}

// A null view clears the active view.
void CFcsFrameHost::SetActiveView(IFcsView* view) {
    if (m_frame)
        m_frame->SetActiveView(view ? WidgetOf(*view) : nullptr, true);
}

void CFcsFrameHost::ShowViewAsPane(IFcsView& view) {
    m_frame->Views().setCurrentWidget(WidgetOf(view));
}

void CFcsFrameHost::HideView(IFcsView& view) {
    // The stack's current page is left alone, since hiding it would leave the client area blank.
    // When views are switched, the new one has to become current first; the stack then hides the
    // old one itself.
    if (m_frame->Views().currentWidget() != WidgetOf(view))
        WidgetOf(view)->hide();
}

void CFcsFrameHost::FocusView(IFcsView& view) {
    WidgetOf(view)->setFocus();
}

QRect CFcsFrameHost::ToPlacement(const QWidget& widget, const QRect& local) const {
    // The outer window's geometry is in the placement area's coordinates already (the MDI
    // area's viewport, or the screen).
    QWidget* outer = Outer();
    // With the outer window at (100, 50) and the widget at (4, 30) inside it, the local point (0,
    // 0) becomes (104, 80).
    return local.translated(widget.mapTo(outer, QPoint(0, 0)) + outer->geometry().topLeft());
}

FrameRect CFcsFrameHost::ViewFullClientRect(IFcsView& view) const {
    const QWidget& widget = *WidgetOf(view);
    // A view's geometry is relative to its parent, the stack, so the stack and not the view is the
    // widget to map from.
    return ToFrameRect(ToPlacement(m_frame->Views(), widget.geometry()));
}

FrameRect CFcsFrameHost::WindowRect() const {
    return ToFrameRect(Outer()->geometry());
}

void CFcsFrameHost::MoveWindow(const FrameRect& rect) {
    // While this is set IsPlacingFrame answers true, which tells this move from one by the user.
    // It answers true before the first MoveWindow as well, so the default size given in the
    // constructor also counts as placing.
    m_placing = true;
    Outer()->setGeometry(ToQRect(rect));
    RecalcLayout();
    m_placing = false;
    m_placed = true;
}

FrameRect CFcsFrameHost::PaneRect() const {
    const QStackedWidget& views = m_frame->Views();
    return ToFrameRect(ToPlacement(views, views.rect()));
}

void CFcsFrameHost::RecalcLayout() {
    // A bar shown in a frame not yet on the screen only asks for a layout later: the layout is
    // made to count it now.
    for (QWidget* widget : {Outer(), static_cast<QWidget*>(m_frame)})
        if (QLayout* layout = widget->layout()) {
            // Activating a layout that still counts as valid does nothing, so its cached sizes are
            // dropped first. The outer window comes before the frame inside it, so the frame is
            // laid out at its final size.
            layout->invalidate();
            layout->activate();
        }
}

void CFcsFrameHost::SetRedraw(bool on) {
    Outer()->setUpdatesEnabled(on);
}

void CFcsFrameHost::InvalidateAll() {
    m_frame->update();
}

FcsPlacementSurface CFcsFrameHost::PlacementSurface() const {
    FcsPlacementSurface surface;
    // The second test matters when an MDI area was given together with a host window: the frame is
    // then top-level and is placed on the screen. The viewport's rectangle starts at (0, 0), the
    // same origin as the sub-window's geometry.
    if (m_mdiArea && Outer() != m_frame) {
        surface.inMdiClient = true;
        surface.mdiClient = ToFrameRect(m_mdiArea->viewport()->rect());
        return surface;
    }
    const QScreen* screen =
        Outer()->screen() ? Outer()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return surface;
    // The virtual geometry spans all screens of the desktop, the screen's own geometry just one.
    // Two screens of 1920 x 1080 side by side give a desktop width of 3840 and a screen width of
    // 1920.
    const QRect desktop = screen->virtualGeometry();
    surface.desktop = ToFrameRect(desktop);
    surface.desktopWidth = desktop.width();
    surface.desktopHeight = desktop.height();
    surface.screenWidth = screen->geometry().width();
    surface.screenHeight = screen->geometry().height();
    return surface;
}

std::int32_t CFcsFrameHost::CaptionHeight() const {
    return Outer()->style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

std::int32_t CFcsFrameHost::HorizontalScrollBarHeight() const {
    return Outer()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

std::int32_t CFcsFrameHost::VerticalScrollBarWidth() const {
    return Outer()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// ---- bars ----

bool CFcsFrameHost::CreateStatusBar(CFcsStatusBar& bar) {
    if (!m_frame)
        return false;
    m_status = new CFcsStatusBarWindow(bar, m_frame);
    m_frame->setStatusBar(m_status);
    m_status->show(); // the frame may be on the screen already
    return true;
}

// Null for a bar that was not created or whose dock is gone, because m_docks holds guarded
// pointers.
CExtendedDialogBar* CFcsFrameHost::BarWindow(FcsBar bar) const {
    QDockWidget* dock = BarDock(bar);
    return dock ? static_cast<CExtendedDialogBar*>(dock->widget()) : nullptr;
}

bool CFcsFrameHost::CreateBarWindow(FcsBar which, CFcsDialogBarWithPipes& bar) {
    if (!m_frame)
        return false;
    CExtendedDialogBar* window = NewBarWindow(which, bar);
    // The bar's number makes the object name distinct within the frame, for example fcsBar0 for
    // the value 0.
    QDockWidget* dock =
        DockBarAtRight(*m_frame, window, QStringLiteral("fcsBar%1").arg(int(which)));
    if (!dock)
        return false;
    window->SetLength(m_manager.CommonBarLength());
    m_docks[std::size_t(which)] = dock;
    return true;
}

bool CFcsFrameHost::IsBarVisible(FcsBar which) const {
    QDockWidget* dock = BarDock(which);
    // isHidden and not isVisible: a bar switched on in a frame that is not on the screen yet must
    // count as shown, and isVisible would deny it.
    return dock && !dock->isHidden();
}

void CFcsFrameHost::ShowBarWindow(FcsBar which, bool show) {
    if (QDockWidget* dock = BarDock(which))
        dock->setVisible(show);
}

std::int32_t CFcsFrameHost::BarLayoutHeight(FcsBar which) {
    CExtendedDialogBar* window = BarWindow(which);
    // A missing bar takes no room, so its height is 0.
    return window ? window->GetLayoutHeight() : 0;
}

void CFcsFrameHost::SetBarLength(FcsBar which, std::int32_t length) {
    if (CExtendedDialogBar* window = BarWindow(which))
        window->SetLength(length);
}

void CFcsFrameHost::PostCommand(std::int32_t command) {
    if (m_frame)
        m_frame->PostCommand(command);
}

void CFcsFrameHost::SetTitle(const std::string& title) {
    if (!m_frame)
        return;
    m_frame->setWindowTitle(QString::fromStdString(title));
    if (QWidget* outer = Outer(); outer != m_frame)
        outer->setWindowTitle(m_frame->windowTitle());
}

void CFcsFrameHost::BringToTop() {
    QWidget* outer = Outer();
    if (!outer)
        return;
    outer->show();
    outer->raise();
    outer->activateWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(outer); sub && m_mdiArea)
        m_mdiArea->setActiveSubWindow(sub);
}

void CFcsFrameHost::Close() {
    if (QWidget* outer = Outer()) {
        // Hidden at once but deleted from the event loop, so a caller that is still inside one of
        // the frame's handlers can return first. This object stays alive until then too.
        outer->hide();
        outer->deleteLater();
    }
}

void CFcsFrameHost::DetachManager() {
    // Set before anything is deleted, because the deletions can raise frame events, and the
    // handlers below must no longer use the m_manager reference.
    m_managerGone = true;
    // The bars' windows and the status bar draw states that go with the manager.
    for (QPointer<QDockWidget>& dock : m_docks)
        delete dock.data();
    // At once: the frame would let its status bar go only later, when its state is gone.
    delete m_status;
    m_status = nullptr;
    Close();
}

// ---- the frame's events ----

QWidget* CFcsFrameHost::CurrentViewWidget() {
    // Comes before the use of m_manager, which is a reference and may outlive its object once the
    // manager has detached.
    if (m_managerGone)
        return nullptr;
    IFcsView* view = m_manager.GetActiveView();
    return view ? WidgetOf(*view) : nullptr;
}

void CFcsFrameHost::OnFrameActivated() {
    // The rank rises even after the manager has detached, as it depends only on the shared
    // counter.
    m_rank = ++g_activations;
    if (!m_managerGone)
        m_manager.OnFrameActivated();
}

void CFcsFrameHost::OnFrameDestroyed() {
    if (!m_managerGone)
        m_manager.OnFrameDestroyed();
    // Cleared after the manager was told, so the manager can still reach the frame during its
    // notice. Afterwards IsWindow() is false, and the creating calls, PostCommand and SetTitle do
    // nothing.
    m_frame = nullptr;
}

bool CFcsFrameHost::OnFrameCommand(std::int32_t id, std::int32_t) {
    if (m_managerGone)
        return false;
    m_manager.OnFrameCommand(std::uint32_t(id));
    return true;
}

} // namespace ostra
