// The macro editor: a project tree (projects, then their modules by kind), a code pane per open
// module, the Immediate pane, the Locals and Call Stack panes of a paused run, and the
// properties of the selected module (or of a control placed in a project's window, which the
// program hands it); with the commands Run, Break, Reset, the three steps,
// Toggle Break Point, Insert and Remove Module, Import and Export, Save Project and Find.
//
// A paused run is held in pause(), which the program calls from its macro host's
// beforeStatement: the window shows where the run stands and runs a nested event loop, in which
// the program keeps handling its events, until a command resumes the run or a break (the Stop
// Macros window) ends it.
//
// States: idle --pause--> holding a run (pause on the stack; nested for a run started from
// it) --a resume or a break--> idle. UI thread only.
#pragma once

#include <platform/macro/macro_editor_model.h>

#include <QElapsedTimer>
#include <QMainWindow>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QDockWidget;
class QEventLoop;
class QFormLayout;

namespace platform::macro::ui {

class CodePane;

// Something beside the modules that the properties pane shows and edits: a control a person
// placed in a project's window. Each setter applies the edited text by the object's own rules
// and says why it refused.
struct PaneObject {
    std::string name;
    // Shown in the Kind row.
    std::string kind;
    std::string caption;
    std::function<Status(const std::string&)> rename;
    std::function<Status(const std::string&)> setCaption;
};

class MacroEditorWindow final : public QMainWindow {
public:
    explicit MacroEditorWindow(EditorProjects& projects, QWidget* parent = nullptr);
    ~MacroEditorWindow() override;
    MacroEditorWindow(const MacroEditorWindow&) = delete;
    MacroEditorWindow& operator=(const MacroEditorWindow&) = delete;

    // The program's projects changed: the tree follows, panes of closed projects go.
    void refreshProjects();
    // Opens the module in its pane, at a line.
    CodePane* openModule(MacroProject& project, std::string_view module, int line = 1);
    // Opens the module that holds the procedure, at its first line (any module's first when the
    // procedure is empty or unknown).
    CodePane* openProcedure(MacroProject& project, std::string_view procedure);
    // Holds the project's paused run until it is resumed or broken.
    void pause(MacroProject& project);
    // A finished line of Debug.Print output, shown in the Immediate pane.
    void appendOutput(std::string_view line);

    void showProperties(bool show);
    bool propertiesShown() const;
    // The pane shows the object in place of the selected module until it is cleared, another
    // object comes, or a person picks a module in the project tree.
    void showPaneObject(PaneObject object);
    void clearPaneObject();
    bool showsPaneObject() const { return m_paneObject.has_value(); }
    // The project and module of the pane in front ("" when none).
    std::string activeProjectTitle() const;
    std::string activeModuleName() const;

    MacroEditorModel& model() { return m_model; }
    // What tests drive and look at.
    CodePane* currentPane() const;
    QAction* action(EditorCommand command) const;
    QTreeWidget* projectTree() const { return m_tree; }
    QLineEdit* immediateInput() const { return m_immediateInput; }
    QPlainTextEdit* immediateOutput() const { return m_immediateOutput; }
    QTreeWidget* localsView() const { return m_locals; }
    QListWidget* callStackView() const { return m_callStack; }
    QLineEdit* moduleNameEdit() const { return m_nameEdit; }
    QLineEdit* captionEdit() const { return m_captionEdit; }
    QLabel* kindLabel() const { return m_kindLabel; }
    QLineEdit* findInput() const { return m_findInput; }

protected:
    // Ctrl+Break in any of the window's widgets, as the keyboard delivers it (see break_key.h).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildDocks();
    void execute(EditorCommand command);
    void updateActions();
    // The project commands act on: the front pane's, else the tree's selection.
    MacroProject* selectedProject() const;
    std::optional<ModuleKey> selectedModule() const;
    CodePane* paneOf(const ModuleKey& key) const;
    void showOutcome(const CommandOutcome& outcome);
    // A module just inserted or imported (or why not) is shown.
    void showNewModule(MacroProject& project, const Expected<std::string>& name);
    void showError(const std::string& text);
    void runImmediateLine();
    void showPausedStack(MacroProject& project);
    void showLocals(std::size_t fromTop);
    void clearPausedView();
    void updateProperties();
    // The Name field's text goes to the pane's object, else to the selected module.
    void applyName();
    void applyCaption();
    void findNext();
    void tick();
    // Quits the innermost pause loop once its project's pause has ended.
    void wakePause();

    MacroEditorModel m_model;
    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_tree = nullptr;
    QDockWidget* m_propertiesDock = nullptr;
    QFormLayout* m_propertiesForm = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QLabel* m_kindLabel = nullptr;
    QLineEdit* m_captionEdit = nullptr;
    std::optional<PaneObject> m_paneObject;
    QPlainTextEdit* m_immediateOutput = nullptr;
    QLineEdit* m_immediateInput = nullptr;
    QTreeWidget* m_locals = nullptr;
    QListWidget* m_callStack = nullptr;
    QWidget* m_findBar = nullptr;
    QLineEdit* m_findInput = nullptr;
    QTimer* m_timer = nullptr;
    std::vector<QAction*> m_actions; // by EditorCommand
    // The pause loops on the stack, innermost last, with the project each holds.
    std::vector<std::pair<QEventLoop*, MacroProject*>> m_pauseLoops;
    // Milliseconds on the timer's clock of the last edit; the text goes to the project after
    // a short stillness.
    QElapsedTimer m_clock;
    qint64 m_lastEdit = 0;
    bool m_editsWaiting = false;
    // The projects the tree shows, to notice a change.
    std::vector<std::pair<MacroProject*, std::string>> m_shown;
};

} // namespace platform::macro::ui
