// The macro editor's window over the server's project documents.
#include <automation/macro-host/ui/macro_editor_window_link.h>

#include <automation/macro-host/control_items.h>
#include <automation/macro-host/document_editor_projects.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/ui/placed_widget.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/macro/ui/macro_editor_window.h>
#include <platform/ui/noninteractive.h>

#include <QEvent>
#include <QObject>
#include <QPointer>

namespace kyr7vba {

namespace {

// A person's close of the editor's window tells the application, whose host window came with it.
class EditorCloseWatch final : public QObject {
public:
    // The weak pointer keeps the window from holding the application alive. The window is the
    // parent, so Qt deletes the watch together with it.
    EditorCloseWatch(std::weak_ptr<CKyr7VbaApp> application, QObject* parent)
        : QObject(parent), m_application(std::move(application)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a real close counts. Show(false) hides the window, which sends no Close event, so
        // the application is not told of a hiding it asked for itself.
        if (event->type() == QEvent::Close)
            if (const auto app = m_application.lock())
                app->OnMacroEditorHidden();
        // The base class returns false, so the event goes on to the window and the close takes its
        // usual course.
        return QObject::eventFilter(watched, event);
    }

private:
    std::weak_ptr<CKyr7VbaApp> m_application;
};

class CQtMacroEditor final : public IMacroEditorWindow {
public:
    explicit CQtMacroEditor(const std::shared_ptr<CKyr7VbaApp>& application)
        : m_application(application), m_projects(application),
          m_window(new platform::macro::ui::MacroEditorWindow(m_projects)) {
        // Without tools there is no stored place to read. The window is then neither restored nor
        // placed at its first show.
        if (const CTools* tools = application->Tools()) {
            CPlacedWidget placed(*m_window);
            // A stored 0, 0 counts as no place, so a window last left exactly in the screen's
            // corner is placed anew.
            m_firstPlacement = HasNoStoredPlace(*tools, kMacroEditorPositionName);
            RestoreWindowPosition(&placed, kMacroEditorPositionName, *tools);
        }
        m_window->installEventFilter(new EditorCloseWatch(application, m_window));
    }
    ~CQtMacroEditor() override {
        if (!m_window)
            return;
        // The place has to be read before the delete, while the window still has a frame. With the
        // application gone there is nothing to store it through, and the window is just deleted.
        if (const auto app = m_application.lock(); app && app->Tools() != nullptr) {
            const CPlacedWidget placed(*m_window);
            SaveWindowPosition(&placed, kMacroEditorPositionName, *app->Tools());
        }
        delete m_window.data();
    }
    CQtMacroEditor(const CQtMacroEditor&) = delete;
    CQtMacroEditor& operator=(const CQtMacroEditor&) = delete;

    // IMacroEditorWindow
    void Show(bool show) override {
        if (!m_window)
            return;
        if (!show) {
            m_window->hide();
            return;
        }
        // Runs at every show, even of a window already visible, so the projects are current before
        // a person or OpenMacro uses them.
        m_window->refreshProjects();
        // Waits for the first show because only program windows visible at that moment are
        // avoided. The flag is then cleared, so later shows leave the window where the person
        // moved it.
        if (m_firstPlacement) {
            PlaceClearOfProgramWindows(*m_window);
            m_firstPlacement = false;
        }
        m_window->show();
        m_window->raise();
    }
    bool IsShown() const override { return m_window && m_window->isVisible(); }
    // The pane lives in the editor's window: showing it shows the window, and it shows only
    // while the window does.
    void ShowProperties(bool show) override {
        if (!m_window)
            return;
        // The pane is switched first, so a hidden window comes up with it already there. Switching
        // the pane off leaves the window as it is.
        m_window->showProperties(show);
        if (show)
            Show(true);
    }
    bool PropertiesShown() const override {
        return m_window && m_window->isVisible() && m_window->propertiesShown();
    }
    void ShowItemProperties(const std::weak_ptr<IPropertiesItem>& item) override {
        if (!m_window)
            return;
        // The lock holds the item only while its texts are read here. An empty or expired pointer
        // clears the pane.
        const auto shown = item.lock();
        if (!shown) {
            m_window->clearPaneObject();
            return;
        }
        // The pane's edits reach the item while it lives; the item tells the pane of changes.
        const auto gone = [] {
            return platform::Status::failure(kControlItemRefused, "The control is gone.");
        };
        platform::macro::ui::PaneObject object;
        object.name = shown->Name();
        object.kind = shown->KindTitle();
        object.caption = shown->Caption();
        // Captures the weak pointer, not the locked one, so the pane does not keep a deleted
        // control alive. If the control goes while the pane still shows it, the next edit gets the
        // refused status from gone().
        object.rename = [item, gone](const std::string& name) {
            const auto live = item.lock();
            return live ? live->Rename(name) : gone();
        };
        object.setCaption = [item, gone](const std::string& caption) {
            const auto live = item.lock();
            return live ? live->SetCaption(caption) : gone();
        };
        m_window->showPaneObject(std::move(object));
    }
    void OpenMacro(platform::macro::MacroProject& project, std::string_view macro) override {
        if (!m_window)
            return;
        // Shown before the procedure is opened, so the project list has been refreshed by then.
        // The window stays up whatever the opening returns.
        Show(true);
        (void)m_window->openProcedure(project, macro);
    }
    void Pause(platform::macro::MacroProject& project) override {
        if (m_window)
            m_window->pause(project);
    }
    void DebugOutput(std::string_view line) override {
        if (m_window)
            m_window->appendOutput(line);
    }
    std::string ActiveProject() const override {
        return m_window ? m_window->activeProjectTitle() : std::string();
    }
    std::string ActiveModule() const override {
        return m_window ? m_window->activeModuleName() : std::string();
    }

private:
    std::weak_ptr<CKyr7VbaApp> m_application;
    // Declared before m_window because the window is constructed from it. The destructor deletes
    // the window in its body, so the projects outlast it.
    CDocumentEditorProjects m_projects;
    // Becomes null if Qt deletes the window first, hence the check in each method before it is
    // used.
    QPointer<platform::macro::ui::MacroEditorWindow> m_window;
    bool m_firstPlacement = false; // no place stored yet: the first show finds one
};

} // namespace

void InstallMacroEditor(CKyr7VbaApp& application) {
    // The factory is kept by a link reached through the application, so a strong pointer in it
    // could keep the application alive for good.
    const std::weak_ptr<CKyr7VbaApp> weak = application.Self();
    application.EditorLink().SetFactory(
        [weak]() -> std::unique_ptr<IMacroEditorWindow> {
            // A factory called after the application has gone makes no window and returns null.
            const auto app = weak.lock();
            if (!app)
                return nullptr;
            return std::make_unique<CQtMacroEditor>(app);
        },
        // A run without a person never waits at a break point or Stop.
        [] { return !platform::isNonInteractive(); });
}

} // namespace kyr7vba
