// The macro host's window and its project windows.
#include <automation/macro-host/ui/host_frame_window.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/ui/macro_dialog.h>
#include <automation/macro-host/ui/placed_widget.h>
#include <automation/macro-host/ui/project_view.h>
#include <automation/object-model/tools/tools.h>

#include <platform/ui/file_dialog.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QWindow>

#include <utility>

namespace kyr7vba {

namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

std::string PlaceKey() {
    return std::string(kWindowPositionKey) + "\\" + kHostFramePositionName;
}

// The application's hold on the window; the window goes with it.
class CHostFrameHolder final : public IHostFrameWindow {
public:
    explicit CHostFrameHolder(CHostFrameWnd* window) : m_window(window) {}
    ~CHostFrameHolder() override { delete m_window.data(); }
    CHostFrameHolder(const CHostFrameHolder&) = delete;
    CHostFrameHolder& operator=(const CHostFrameHolder&) = delete;

    void Show() override {
        if (m_window)
            m_window->ShowFrame();
    }
    bool IsShown() const override { return m_window && m_window->isVisible(); }
    void HideUnlessShowingProjects() override {
        if (m_window && m_window->ProjectArea()->subWindowList().isEmpty())
            m_window->hide();
    }
    void SetOwner(std::int32_t window) override {
        if (m_window)
            m_window->SetOwner(window);
    }
    void ProjectClosed(const CKyr7VbaDoc& document) override {
        if (m_window)
            m_window->RemoveProjectWindow(document);
    }

private:
    QPointer<CHostFrameWnd> m_window;
};

} // namespace

CHostFrameWnd::CHostFrameWnd(const std::shared_ptr<CKyr7VbaApp>& application,
                             HostCommandDialogs dialogs)
    : m_application(application), m_site(application, *this, std::move(dialogs)) {
    setObjectName("Kyr7VbaFrame");
    setWindowTitle("Kyr7Vba");
    m_area = new QMdiArea(this);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] { UpdateEntries(); });
    BuildMenus();
    RestorePlace();
    // Its keys (Alt+F8, Alt+F11) in every window of the program, this one hidden or not.
    if (QCoreApplication* program = QCoreApplication::instance())
        program->installEventFilter(this);
}

CHostFrameWnd::~CHostFrameWnd() {
    SavePlace();
    // The project windows (those already closed and waiting to go included) go with the area
    // after this window's members: they no longer report to it.
    m_area->disconnect(this);
    for (QMdiSubWindow* window : m_area->findChildren<QMdiSubWindow*>()) {
        window->disconnect(this);
        window->removeEventFilter(this);
    }
}

void CHostFrameWnd::BuildMenus() {
    QMenu* menus[] = {menuBar()->addMenu("&File"), menuBar()->addMenu("&View"),
                      menuBar()->addMenu("&Tools"), menuBar()->addMenu("&Help")};
    QToolBar* tools = addToolBar("Kill");
    tools->setObjectName("HostToolBar");
    for (QMenu* menu : menus)
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateEntries(); });
    for (const HostCommand& command : HostCommands()) {
        const QString text = QString::fromUtf8(command.text);
        const qsizetype tab = text.indexOf('\t');
        // The menu shows the keys; the program-wide filter below takes them in every window.
        auto* action = new QAction(text, this);
        action->setObjectName(QString::number(command.id));
        if (tab >= 0)
            m_keys.emplace_back(QKeySequence(text.mid(tab + 1)), command.id);
        if (*command.toolTip != '\0')
            action->setToolTip(QString::fromUtf8(command.toolTip));
        action->setCheckable(command.check != HostCommandCheck::None);
        const std::int32_t id = command.id;
        connect(action, &QAction::triggered, this, [this, id] {
            (void)m_site.Run(id);
            UpdateEntries();
        });
        if (command.menu == HostMenu::ToolBar) {
            tools->addAction(action);
        } else {
            QMenu* menu = menus[static_cast<int>(command.menu)];
            if (command.separatorBefore)
                menu->addSeparator();
            menu->addAction(action);
        }
        m_actions[id] = action;
    }
    UpdateEntries();
}

void CHostFrameWnd::UpdateEntries() {
    for (const HostCommand& command : HostCommands())
        if (QAction* action = Action(command.id)) {
            action->setEnabled(m_site.IsEnabled(command));
            action->setChecked(m_site.IsChecked(command));
        }
}

QAction* CHostFrameWnd::Action(std::int32_t id) const {
    const auto found = m_actions.find(id);
    return found != m_actions.end() ? found->second : nullptr;
}

void CHostFrameWnd::RestorePlace() {
    resize(kDefaultWidth, kDefaultHeight);
    const auto app = m_application.lock();
    const CTools* tools = app ? app->Tools() : nullptr;
    if (tools == nullptr)
        return;
    std::int32_t top = 0;
    std::int32_t left = 0;
    if (tools->ReadWindowPosition(kHostFramePositionName, top, left) && (top > 0 || left > 0)) {
        move(left, top);
        m_placed = true;
    }
    const std::int32_t width = tools->GetLong(PlaceKey(), "Width");
    const std::int32_t height = tools->GetLong(PlaceKey(), "Height");
    if (width > 0 && height > 0)
        resize(width, height);
}

void CHostFrameWnd::SavePlace() const {
    const auto app = m_application.lock();
    const CTools* tools = app ? app->Tools() : nullptr;
    if (tools == nullptr)
        return;
    (void)tools->WriteWindowPosition(kHostFramePositionName, frameGeometry().top(),
                                     frameGeometry().left());
    (void)tools->SetLong(PlaceKey(), "Width", width());
    (void)tools->SetLong(PlaceKey(), "Height", height());
}

void CHostFrameWnd::ShowFrame() {
    UpdateEntries();
    if (!m_placed) {
        PlaceClearOfProgramWindows(*this);
        m_placed = true;
    }
    show();
    raise();
    activateWindow();
}

void CHostFrameWnd::SetOwner(std::int32_t window) {
    QWidget* owner = window != 0 ? QWidget::find(static_cast<WId>(window)) : nullptr;
    if (owner == nullptr || owner->window() == this)
        return;
    // Owned as a desktop window is: kept above its owner, living on its own.
    (void)winId();
    if (windowHandle() != nullptr && owner->window()->windowHandle() != nullptr)
        windowHandle()->setTransientParent(owner->window()->windowHandle());
}

platform::ComPtr<CKyr7VbaDoc> CHostFrameWnd::ActiveProject() const {
    const QMdiSubWindow* active = m_area->activeSubWindow();
    const auto found = m_projects.find(active);
    return found != m_projects.end() ? found->second : nullptr;
}

void CHostFrameWnd::OpenProjectWindow(const platform::ComPtr<CKyr7VbaDoc>& document) {
    if (!document)
        return;
    ShowFrame();
    if (const auto open = m_projectWindows.find(document.get());
        open != m_projectWindows.end() && open->second) {
        m_area->setActiveSubWindow(open->second);
        return;
    }
    auto* view = new CKyr7VbaView(document, !document->IsDesignMode());
    // A switch from the window's own menu moves the check marks of the menus and the tool bar.
    view->SetModeChanged([this] { UpdateEntries(); });
    QMdiSubWindow* window = m_area->addSubWindow(view);
    window->setWindowTitle(QString::fromStdString(document->GetTitle()));
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_projectWindows[document.get()] = window;
    m_projects[window] = document;
    // Closing the window closes its project, asking about a modified one first.
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this, window, doc = document.get()] {
        m_projects.erase(window);
        m_projectWindows.erase(doc);
        UpdateEntries();
    });
    window->show();
    m_area->setActiveSubWindow(window);
    UpdateEntries();
}

void CHostFrameWnd::RemoveProjectWindow(const CKyr7VbaDoc& document) {
    const auto found = m_projectWindows.find(&document);
    if (found == m_projectWindows.end())
        return;
    QPointer<QMdiSubWindow> window = found->second;
    m_projectWindows.erase(found);
    if (window) {
        m_projects.erase(window.data());
        window->removeEventFilter(this);
        window->close();
    }
    UpdateEntries();
}

std::optional<std::string> CHostFrameWnd::ChooseProjectFile() {
    platform::FileDialogOptions options;
    options.caption = "Open Project";
    options.filter = "Kyr7Vba Files (*.kvb)|*.kvb|";
    options.defaultSuffix = "kvb";
    return platform::getOpenFileName(options, this);
}

std::int32_t CHostFrameWnd::WindowHandle() const {
    return static_cast<std::int32_t>(winId());
}

void CHostFrameWnd::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

bool CHostFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Keys without Alt (F4) are the host window's own; Alt+F8 and Alt+F11 work everywhere.
        const auto& key = *static_cast<QKeyEvent*>(event);
        auto* target = qobject_cast<QWidget*>(watched);
        if (!(key.modifiers() & Qt::AltModifier) && !(target && isAncestorOf(target)))
            return false;
        return OnProgramKey(key);
    }
    if (event->type() != QEvent::Close)
        return QMainWindow::eventFilter(watched, event);
    const auto found = m_projects.find(qobject_cast<QMdiSubWindow*>(watched));
    const auto app = m_application.lock();
    if (found == m_projects.end() || !app)
        return QMainWindow::eventFilter(watched, event);
    // Out of the maps first: the project's close takes no window that is closing already.
    const platform::ComPtr<CKyr7VbaDoc> document = found->second;
    auto* window = qobject_cast<QMdiSubWindow*>(watched);
    m_projects.erase(found);
    m_projectWindows.erase(document.get());
    if (!app->CloseProjectAsking(document)) {
        m_projects[window] = document;
        m_projectWindows[document.get()] = window;
        event->ignore();
        return true;
    }
    return false;
}

bool CHostFrameWnd::OnProgramKey(const QKeyEvent& key) {
    // Not while a modal window waits for its answer (the Macros dialog itself among them).
    if (QApplication::activeModalWidget() != nullptr)
        return false;
    const QKeySequence pressed(key.keyCombination());
    for (const auto& [keys, id] : m_keys) {
        if (keys != pressed)
            continue;
        (void)m_site.Run(id);
        UpdateEntries();
        return true;
    }
    return false;
}

void InstallHostFrameWindow(CKyr7VbaApp& application, HostCommandDialogs dialogs) {
    InstallMacroDialog(application);
    const auto app = application.Self().lock();
    if (!app)
        return;
    application.SetHostFrameWindow(
        std::make_unique<CHostFrameHolder>(new CHostFrameWnd(app, std::move(dialogs))));
}

} // namespace kyr7vba
