// The macro editor's window.
#include <platform/macro/ui/macro_editor_window.h>

#include <platform/macro/parser.h>
#include <platform/macro/ui/code_pane.h>

#include <platform/base/answers.h>
#include <platform/base/strings.h>
#include <platform/ui/break_key.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/message_box.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::macro::ui {

namespace {

// Shows the open projects as a tree and their modules as tabbed code panes, with docks for
// properties, Immediate, locals and the call stack. Menu, toolbar and shortcut commands pass
// through execute to the model, and updateActions reads the model's state back into the actions
// and the title. A timer commits typing that has rested, reloads panes whose module changed
// elsewhere and refreshes the tree. A paused run is held inside pause by a nested event loop,
// which keeps the window usable. Tree items and panes hold raw project pointers, so the model is
// asked whether a project is still open before one is followed.
constexpr const char* kWindowTitle = "Macro Editor";
constexpr const char* kCompileErrorCaption = "Compile Error";
constexpr const char* kBasFilter = "Basic Files (*.bas)|*.bas|All Files (*.*)|*.*";
constexpr const char* kDocumentsFolder = "Documents";
constexpr const char* kModulesFolder = "Modules";
// How long typing must rest before the text goes to the project, and how often the window
// looks at the runs and the program's projects.
constexpr qint64 kCommitAfterMs = 600;
constexpr int kTickMs = 250;
// The Immediate pane keeps this many lines of output.
constexpr int kImmediateLines = 5000;

// Holds the project's address as a number. It may outlast the project, so it is compared or looked
// up in the model before it is dereferenced.
constexpr int kProjectRole = Qt::UserRole;
// Set on module items alone; an empty string here is how the handlers recognise a project or
// folder item.
constexpr int kModuleRole = Qt::UserRole + 1;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The shortcuts of a command: Ctrl+Break arrives as Ctrl+Pause or Ctrl+Cancel.
QList<QKeySequence> shortcutsOf(const EditorCommandInfo& info) {
    if (info.command == EditorCommand::Break) {
        return {QKeySequence(Qt::CTRL | Qt::Key_Pause), QKeySequence(Qt::CTRL | Qt::Key_Cancel)};
    }
    // The table's shortcut must point at a string, as it is dereferenced here; an empty one means
    // the command has no key.
    if (*info.shortcut == '\0') {
        return {};
    }
    return {QKeySequence(QString::fromLatin1(info.shortcut))};
}

} // namespace

MacroEditorWindow::MacroEditorWindow(EditorProjects& projects, QWidget* parent)
    : QMainWindow(parent), m_model(projects) {
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    // Its size, within the screen.
    QSize size(1000, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Each dimension is bounded by itself: with 1000 x 800 available the limit is 900 x 720,
        // so the window opens at 900 x 720.
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
    // An open pane answers with its live text, including edits not yet committed; a module without
    // a pane answers from the project, and a missing module gives empty text.
    m_model.setPaneText([this](const ModuleKey& key) {
        if (CodePane* pane = paneOf(key)) {
            return pane->source();
        }
        return key.project->moduleSource(key.module).value_or(std::string());
    });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_findBar = new QWidget(central);
    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    findLayout->addWidget(new QLabel(QStringLiteral("Find:"), m_findBar));
    m_findInput = new QLineEdit(m_findBar);
    findLayout->addWidget(m_findInput, 1);
    auto* findNextButton = new QPushButton(QStringLiteral("Find &Next"), m_findBar);
    findLayout->addWidget(findNextButton);
    auto* closeFind = new QPushButton(QStringLiteral("Close"), m_findBar);
    findLayout->addWidget(closeFind);
    connect(m_findInput, &QLineEdit::returnPressed, this, [this] { findNext(); });
    connect(findNextButton, &QPushButton::clicked, this, [this] { findNext(); });
    connect(closeFind, &QPushButton::clicked, m_findBar, &QWidget::hide);
    m_findBar->hide();
    layout->addWidget(m_findBar);
    m_tabs = new QTabWidget(central);
    m_tabs->setTabsClosable(true);
    m_tabs->setDocumentMode(true);
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int index) {
        // The cast holds because openModule, the one place that adds tabs, adds CodePanes; a page
        // of another type would break it here and wherever the tabs are walked.
        auto* pane = static_cast<CodePane*>(m_tabs->widget(index));
        m_model.closePane(pane->key());
        // removeTab leaves the page alive, so the pane is deleted by hand, and later, once the
        // handlers now running have returned. Its key is needed by closePane before that.
        m_tabs->removeTab(index);
        pane->deleteLater();
        updateActions();
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) {
        // The tree follows the pane in front.
        if (CodePane* pane = currentPane()) {
            for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
                const QTreeWidgetItem* item = *it;
                // Compares addresses without following the item's pointer, since the item may
                // belong to a project that is gone.
                if (item->data(0, kProjectRole).value<quintptr>() ==
                        reinterpret_cast<quintptr>(pane->key().project) &&
                    equalsNoCase(item->data(0, kModuleRole).toString().toStdString(),
                                 pane->key().module)) {
                    m_tree->setCurrentItem(*it);
                    break;
                }
            }
        }
        updateActions();
    });

    // The docks come before the actions because buildActions collects them for the View menu.
    // refreshProjects and updateActions need both, as they fill the tree and the properties and
    // index m_actions.
    buildDocks();
    buildActions();
    statusBar();
    m_clock.start();
    m_timer = new QTimer(this);
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer->start();
    refreshProjects();
    updateActions();
    // Filtering the whole application lets the window see Ctrl+Break whichever of its widgets has
    // the focus. It is installed last, since eventFilter looks up the Break action.
    QCoreApplication::instance()->installEventFilter(this);
}

MacroEditorWindow::~MacroEditorWindow() {
    // The pause loops still on the stack return; their pause() sees the window gone.
    for (auto& [loop, project] : m_pauseLoops) {
        // The loops are locals of pause() calls still on the stack, so they are told to quit and
        // not deleted.
        loop->quit();
    }
}

bool MacroEditorWindow::eventFilter(QObject* watched, QEvent* event) {
    // The shortcut takes Ctrl+Pause where Qt names the key; this takes it where it does not.
    // Without a run of its own to break, the key goes on to the program, which may break
    // others.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        isCtrlBreak(*static_cast<const QKeyEvent*>(event)) &&
        action(EditorCommand::Break)->isEnabled()) {
        action(EditorCommand::Break)->trigger();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MacroEditorWindow::buildActions() {
    // Actions are indexed by the command's value, not by its place in the table. A new command
    // therefore needs a row in the table and a value below the number of rows.
    m_actions.resize(std::size(kEditorCommands));
    for (const EditorCommandInfo& info : kEditorCommands) {
        auto* action = new QAction(QString::fromLatin1(info.text), this);
        action->setShortcuts(shortcutsOf(info));
        const EditorCommand command = info.command;
        // The command is captured by value: `info` is a loop reference, and the lambda runs long
        // after the loop.
        connect(action, &QAction::triggered, this, [this, command] { execute(command); });
        m_actions[static_cast<std::size_t>(command)] = action;
    }
    const auto add = [this](QMenu* menu, std::initializer_list<EditorCommand> commands) {
        for (const EditorCommand command : commands) {
            menu->addAction(action(command));
        }
    };
    using C = EditorCommand;
    add(menuBar()->addMenu(QStringLiteral("&File")),
        {C::SaveProject, C::ImportModule, C::ExportModule, C::RemoveModule});
    add(menuBar()->addMenu(QStringLiteral("&Edit")), {C::Find});
    add(menuBar()->addMenu(QStringLiteral("&Insert")), {C::InsertModule});
    add(menuBar()->addMenu(QStringLiteral("&Debug")),
        {C::Run, C::Break, C::Reset, C::StepInto, C::StepOver, C::StepOut, C::ToggleBreakPoint});
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    // Finds the docks by type, so a dock added in buildDocks gets its View entry without a change
    // here.
    for (QDockWidget* dock : findChildren<QDockWidget*>()) {
        view->addAction(dock->toggleViewAction());
    }
    QToolBar* tools = addToolBar(QStringLiteral("Debug"));
    tools->setObjectName(QStringLiteral("DebugToolBar"));
    for (const C command : {C::Run, C::Break, C::Reset, C::StepInto, C::StepOver, C::StepOut,
                            C::ToggleBreakPoint, C::SaveProject}) {
        tools->addAction(action(command));
    }
}

void MacroEditorWindow::buildDocks() {
    const auto dock = [this](const char* title, QWidget* content, Qt::DockWidgetArea area) {
        auto* widget = new QDockWidget(QString::fromLatin1(title), this);
        widget->setObjectName(QString::fromLatin1(title));
        widget->setWidget(content);
        addDockWidget(area, widget);
        return widget;
    };
    m_tree = new QTreeWidget(this);
    m_tree->setHeaderHidden(true);
    dock("Project", m_tree, Qt::LeftDockWidgetArea);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) {
        const QString module = item->data(0, kModuleRole).toString();
        auto* project =
            reinterpret_cast<MacroProject*>(item->data(0, kProjectRole).value<quintptr>());
        // Project and folder items have no module name and open nothing. The lookup comes before
        // the dereference below, as the item may be older than the last refresh.
        if (!module.isEmpty() && m_model.find(project)) {
            (void)openModule(*project, module.toStdString());
        }
    });
    // Blocked during refreshProjects, which makes these two calls itself once the tree is
    // complete.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        updateProperties();
        updateActions();
    });
    // A person who picks a module wants to see the module's properties again.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { clearPaneObject(); });

    auto* properties = new QWidget(this);
    m_propertiesForm = new QFormLayout(properties);
    m_nameEdit = new QLineEdit(properties);
    m_kindLabel = new QLabel(properties);
    m_captionEdit = new QLineEdit(properties);
    m_propertiesForm->addRow(QStringLiteral("(Name)"), m_nameEdit);
    m_propertiesForm->addRow(QStringLiteral("Kind"), m_kindLabel);
    m_propertiesForm->addRow(QStringLiteral("Caption"), m_captionEdit);
    // The caption belongs to objects given to showPaneObject; updateProperties shows the row while
    // there is one.
    m_propertiesForm->setRowVisible(m_captionEdit, false);
    m_propertiesDock = dock("Properties", properties, Qt::LeftDockWidgetArea);
    connect(m_nameEdit, &QLineEdit::returnPressed, this, [this] { applyName(); });
    connect(m_captionEdit, &QLineEdit::returnPressed, this, [this] { applyCaption(); });

    auto* immediate = new QWidget(this);
    auto* immediateLayout = new QVBoxLayout(immediate);
    immediateLayout->setContentsMargins(0, 0, 0, 0);
    m_immediateOutput = new QPlainTextEdit(immediate);
    m_immediateOutput->setReadOnly(true);
    m_immediateOutput->setMaximumBlockCount(kImmediateLines);
    m_immediateOutput->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_immediateInput = new QLineEdit(immediate);
    m_immediateInput->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_immediateInput->setPlaceholderText(
        QStringLiteral("? expression, or a statement; Enter runs it"));
    immediateLayout->addWidget(m_immediateOutput, 1);
    immediateLayout->addWidget(m_immediateInput);
    QDockWidget* immediateDock = dock("Immediate", immediate, Qt::BottomDockWidgetArea);
    connect(m_immediateInput, &QLineEdit::returnPressed, this, [this] { runImmediateLine(); });

    m_locals = new QTreeWidget(this);
    m_locals->setColumnCount(3);
    m_locals->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Type")});
    m_locals->setRootIsDecorated(false);
    QDockWidget* localsDock = dock("Locals", m_locals, Qt::BottomDockWidgetArea);
    m_callStack = new QListWidget(this);
    QDockWidget* stackDock = dock("Call Stack", m_callStack, Qt::BottomDockWidgetArea);
    // The first split puts Locals to the right of Immediate, the second puts Call Stack to the
    // right of Locals, so the three stand side by side.
    splitDockWidget(immediateDock, localsDock, Qt::Horizontal);
    splitDockWidget(localsDock, stackDock, Qt::Horizontal);
    connect(m_callStack, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list reports row -1, which would become a huge frame number in the cast.
        if (row >= 0) {
            showLocals(static_cast<std::size_t>(row));
        }
    });
}

// ---- projects and panes ----

void MacroEditorWindow::refreshProjects() {
    const std::vector<EditorProject> projects = m_model.projects().projects();
    std::vector<std::pair<MacroProject*, std::string>> shown;
    for (const EditorProject& entry : projects) {
        // A changed and paused project Book with one module gives "Book*[break]|Module1:" and the
        // number of the module's kind. Whatever the tree shows has to be part of this text, or a
        // change in it would not be noticed.
        std::string signature = entry.title + (entry.modified ? "*" : "") +
                                (entry.project->isPaused() ? "[break]"
                                 : entry.running           ? "[running]"
                                                           : "");
        for (const ModuleInfo& module : entry.project->modules()) {
            signature += "|" + module.name + ":" + std::to_string(static_cast<int>(module.kind));
        }
        shown.emplace_back(entry.project, std::move(signature));
    }
    // forgetClosedProjects stands first because || would skip it whenever the signatures already
    // differ.
    if (m_model.forgetClosedProjects() || shown != m_shown) {
        // Panes of projects or modules that went are closed. The tree may still hold a project
        // that went, and a pane coming to the front would have the tree and the properties
        // follow it there: the tree lets its items go first and the panes go quietly; the tree
        // is built again below, following the pane then in front.
        const QSignalBlocker quietTabs(m_tabs);
        const QSignalBlocker quietTree(m_tree);
        // Runs backwards, as removing a tab shifts the indexes of those after it.
        for (int i = m_tabs->count() - 1; i >= 0; --i) {
            auto* pane = static_cast<CodePane*>(m_tabs->widget(i));
            // The lookup has to come first: for a project that is gone the pointer in the key must
            // not be followed by moduleSource.
            if (!m_model.find(pane->key().project) ||
                !pane->key().project->moduleSource(pane->key().module)) {
                m_tree->clear();
                m_shown = {{nullptr, {}}}; // matches no projects: the tree is built again
                m_tabs->removeTab(i);
                pane->deleteLater();
            }
        }
    }
    if (shown == m_shown) {
        return;
    }
    m_shown = std::move(shown);
    // Read before the tree is cleared, since the selection comes from the tree's current item.
    const std::optional<ModuleKey> selected = selectedModule();
    // Clearing and filling would otherwise report changes of the current item while the tree is
    // half built.
    const QSignalBlocker quiet(m_tree);
    m_tree->clear();
    QTreeWidgetItem* reselect = nullptr;
    for (const EditorProject& entry : projects) {
        auto* projectItem = new QTreeWidgetItem(m_tree);
        const char* state = entry.project->isPaused() ? " [break]"
                            : entry.running           ? " [running]"
                                                      : "";
        projectItem->setText(0, qt(entry.title) +
                                    (entry.modified ? QStringLiteral(" *") : QString()) +
                                    QString::fromLatin1(state));
        projectItem->setData(0, kProjectRole, reinterpret_cast<quintptr>(entry.project));
        projectItem->setExpanded(true);
        for (const auto& [kind, folderName] : {std::pair{ModuleKind::Document, kDocumentsFolder},
                                               std::pair{ModuleKind::Standard, kModulesFolder}}) {
            // Made at the first module of its kind, so a project without such modules shows no
            // empty folder.
            QTreeWidgetItem* folder = nullptr;
            for (const ModuleInfo& module : entry.project->modules()) {
                if (module.kind != kind) {
                    continue;
                }
                if (!folder) {
                    folder = new QTreeWidgetItem(projectItem, {QString::fromLatin1(folderName)});
                    folder->setData(0, kProjectRole, reinterpret_cast<quintptr>(entry.project));
                    folder->setExpanded(true);
                }
                auto* item = new QTreeWidgetItem(folder, {qt(module.name)});
                item->setData(0, kProjectRole, reinterpret_cast<quintptr>(entry.project));
                item->setData(0, kModuleRole, qt(module.name));
                if (selected && selected->project == entry.project &&
                    equalsNoCase(selected->module, module.name)) {
                    reselect = item;
                }
            }
        }
    }
    // Without a match the first project is selected; with no projects topLevelItem gives null,
    // which leaves nothing selected.
    m_tree->setCurrentItem(reselect ? reselect : m_tree->topLevelItem(0));
    // Called by hand because the tree's signals are still blocked.
    updateProperties();
    updateActions();
}

// Searches the tabs; null means that the module has no open pane, which callers take as "use the
// project's text" or "nothing to update".
CodePane* MacroEditorWindow::paneOf(const ModuleKey& key) const {
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* pane = static_cast<CodePane*>(m_tabs->widget(i));
        if (pane->key() == key) {
            return pane;
        }
    }
    return nullptr;
}

// Null when no tab is open.
CodePane* MacroEditorWindow::currentPane() const {
    return static_cast<CodePane*>(m_tabs->currentWidget());
}

QAction* MacroEditorWindow::action(EditorCommand command) const {
    return m_actions[static_cast<std::size_t>(command)];
}

// Brings the module's pane to the front, making it if there is none, and puts the cursor on
// `line`. Null means that the model does not list the project or that it has no such module.
CodePane* MacroEditorWindow::openModule(MacroProject& project, std::string_view module, int line) {
    const std::optional<EditorProject> entry = m_model.find(&project);
    const std::optional<std::string> source = project.moduleSource(module);
    if (!entry || !source) {
        return nullptr;
    }
    std::string name(module);
    // Takes the project's own spelling, so that asking for "module1" gives a key and a tab title
    // reading "Module1".
    for (const ModuleInfo& info : project.modules()) {
        if (equalsNoCase(info.name, module)) {
            name = info.name;
        }
    }
    const ModuleKey key{&project, name};
    CodePane* pane = paneOf(key);
    if (!pane) {
        pane = new CodePane(m_model, key, m_tabs);
        // Loaded before the edited handler is set, and load suppresses edit reports, so opening a
        // module does not count as typing.
        pane->load(*source);
        // The project revision this text belongs to; tick compares it to find panes that have
        // fallen behind.
        pane->setProperty("revision", QVariant::fromValue<qulonglong>(project.revision()));
        pane->setEditedHandler([this] {
            // Each edit moves the time forward, so the commit in tick waits until typing rests.
            m_lastEdit = m_clock.elapsed();
            m_editsWaiting = true;
        });
        m_tabs->addTab(pane, qt(entry->title + " - " + name));
    }
    // For a pane that was not in front this sends currentChanged, which makes the tree follow.
    m_tabs->setCurrentWidget(pane);
    pane->goTo(line);
    pane->setFocus();
    return pane;
}

// Parses the modules one after another until a procedure of that name turns up, in any letter
// case. If none does, the fallback module is opened at its first line.
CodePane* MacroEditorWindow::openProcedure(MacroProject& project, std::string_view procedure) {
    // Without the procedure: the first standard module, else the first of any kind.
    std::string first;
    bool firstIsStandard = false;
    for (const ModuleInfo& module : project.modules()) {
        // A standard module replaces a document module once, and later ones change nothing: with
        // Doc, Module1 and Module2 in that order the fallback is Module1.
        if (first.empty() || (!firstIsStandard && module.kind == ModuleKind::Standard)) {
            first = module.name;
            firstIsStandard = module.kind == ModuleKind::Standard;
        }
        if (procedure.empty()) {
            continue;
        }
        auto tree =
            parseModule(project.moduleSource(module.name).value_or(std::string()), module.name);
        // A module that does not parse is passed over, so a syntax error in one module does not
        // stop the search in the others.
        if (!tree) {
            continue;
        }
        for (const Procedure& proc : tree->procedures) {
            if (equalsNoCase(proc.name, procedure)) {
                return openModule(project, module.name, proc.pos.line);
            }
        }
    }
    return first.empty() ? nullptr : openModule(project, first);
}

// The pane in front decides, and the tree's item is asked when there is no usable pane.
// selectedModule asks in the opposite order, so the two may name different projects.
MacroProject* MacroEditorWindow::selectedProject() const {
    if (CodePane* pane = currentPane(); pane && m_model.find(pane->key().project)) {
        return pane->key().project;
    }
    if (const QTreeWidgetItem* item = m_tree->currentItem()) {
        auto* project =
            reinterpret_cast<MacroProject*>(item->data(0, kProjectRole).value<quintptr>());
        if (m_model.find(project)) {
            return project;
        }
    }
    return nullptr;
}

// The tree decides and the pane in front is the fallback, so that removing, exporting and renaming
// act on the module picked in the tree.
std::optional<ModuleKey> MacroEditorWindow::selectedModule() const {
    if (const QTreeWidgetItem* item = m_tree->currentItem()) {
        const QString module = item->data(0, kModuleRole).toString();
        auto* project =
            reinterpret_cast<MacroProject*>(item->data(0, kProjectRole).value<quintptr>());
        if (!module.isEmpty() && m_model.find(project)) {
            return ModuleKey{project, module.toStdString()};
        }
    }
    // A pane can outlast its project until the next refresh closes it, hence the lookup.
    if (CodePane* pane = currentPane(); pane && m_model.find(pane->key().project)) {
        return pane->key();
    }
    return std::nullopt;
}

std::string MacroEditorWindow::activeProjectTitle() const {
    if (MacroProject* project = selectedProject()) {
        if (const auto entry = m_model.find(project)) {
            return entry->title;
        }
    }
    return {};
}

std::string MacroEditorWindow::activeModuleName() const {
    const std::optional<ModuleKey> module = selectedModule();
    return module ? module->module : std::string();
}

void MacroEditorWindow::showProperties(bool show) {
    m_propertiesDock->setVisible(show);
}

bool MacroEditorWindow::propertiesShown() const {
    // isHidden tells whether the dock itself was hidden, so it counts as shown even while the
    // window is not on the screen. isVisible would say no there.
    return !m_propertiesDock->isHidden();
}

// The object takes the place of the module's properties until clearPaneObject, which a click in
// the tree also calls.
void MacroEditorWindow::showPaneObject(PaneObject object) {
    m_paneObject = std::move(object);
    updateProperties();
}

void MacroEditorWindow::clearPaneObject() {
    if (!m_paneObject) {
        return;
    }
    m_paneObject.reset();
    updateProperties();
}

// Fills the dock from the pane object if there is one, else from the selected module.
void MacroEditorWindow::updateProperties() {
    m_propertiesForm->setRowVisible(m_captionEdit, m_paneObject.has_value());
    if (m_paneObject) {
        m_nameEdit->setText(qt(m_paneObject->name));
        m_kindLabel->setText(qt(m_paneObject->kind));
        m_captionEdit->setText(qt(m_paneObject->caption));
        // An object without a setter for a field shows it greyed out.
        m_nameEdit->setEnabled(static_cast<bool>(m_paneObject->rename));
        m_captionEdit->setEnabled(static_cast<bool>(m_paneObject->setCaption));
        return;
    }
    const std::optional<ModuleKey> module = selectedModule();
    // Stays empty when nothing is selected or the project no longer has the module; the fields are
    // then blank.
    std::optional<ModuleKind> kind;
    if (module) {
        for (const ModuleInfo& info : module->project->modules()) {
            if (equalsNoCase(info.name, module->module)) {
                kind = info.kind;
            }
        }
    }
    m_nameEdit->setText(kind ? qt(module->module) : QString());
    m_kindLabel->setText(!kind                           ? QString()
                         : *kind == ModuleKind::Document ? QStringLiteral("Document module")
                                                         : QStringLiteral("Standard module"));
    // An empty kind does not equal Standard, so `module` is not dereferenced when nothing is
    // selected. Document modules cannot be renamed here, nor can a module of a running project.
    m_nameEdit->setEnabled(kind == ModuleKind::Standard && !module->project->isRunning());
}

// Enter in the name field renames the pane object when one is shown, else the selected module. A
// refused name is reported and the old one put back.
void MacroEditorWindow::applyName() {
    if (m_paneObject) {
        const std::string name = m_nameEdit->text().trimmed().toStdString();
        if (name == m_paneObject->name || !m_paneObject->rename) {
            return;
        }
        // The setter may hand the pane a fresh object: it runs from a copy.
        const std::string was = m_paneObject->name;
        // Copied because the setter may replace or clear m_paneObject, which would destroy the
        // function while it runs.
        const auto rename = m_paneObject->rename;
        if (Status s = rename(name); !s) {
            showError(s.message());
            m_nameEdit->setText(qt(was));
        } else if (m_paneObject && m_paneObject->name == was) {
            // Reached when the setter left the old object in place; one that it replaced already
            // carries its own name.
            m_paneObject->name = name;
        }
        return;
    }
    const std::optional<ModuleKey> module = selectedModule();
    if (!module) {
        return;
    }
    const std::string name = m_nameEdit->text().trimmed().toStdString();
    if (name == module->module) {
        return;
    }
    if (Status s = m_model.renameModule(*module, name); !s) {
        showError(s.message());
        m_nameEdit->setText(qt(module->module));
        return;
    }
    // The pane still has the old key, so that is what finds it. Without the new key, paneOf would
    // miss it and the next refresh could close it as a pane of a missing module.
    if (CodePane* pane = paneOf(*module)) {
        pane->setKey(ModuleKey{module->project, name});
        const auto entry = m_model.find(module->project);
        m_tabs->setTabText(m_tabs->indexOf(pane), qt((entry ? entry->title : "") + " - " + name));
    }
    // An empty list differs from that of any open projects, so the refresh rebuilds the tree.
    m_shown.clear();
    refreshProjects();
}

// Works as applyName does for a pane object, but the caption keeps its leading and trailing
// spaces.
void MacroEditorWindow::applyCaption() {
    if (!m_paneObject || !m_paneObject->setCaption) {
        return;
    }
    const std::string caption = m_captionEdit->text().toStdString();
    if (caption == m_paneObject->caption) {
        return;
    }
    const std::string was = m_paneObject->caption;
    const auto setCaption = m_paneObject->setCaption;
    if (Status s = setCaption(caption); !s) {
        showError(s.message());
        m_captionEdit->setText(qt(was));
    } else if (m_paneObject && m_paneObject->caption == was) {
        m_paneObject->caption = caption;
    }
}

// ---- commands ----

void MacroEditorWindow::execute(EditorCommand command) {
    CodePane* pane = currentPane();
    MacroProject* project = selectedProject();
    const bool paused = m_model.pausedProject() != nullptr;
    using C = EditorCommand;
    switch (command) {
    case C::Run:
        if (paused) {
            // Resuming ends the pause in the project; the event loop holding the run is let go by
            // wakePause after the switch.
            showOutcome(m_model.resume(MacroProject::Resume::Continue));
        } else if (pane) {
            showOutcome(m_model.run(pane->key(), pane->cursorLine()));
        }
        break;
    case C::StepInto:
        if (paused) {
            showOutcome(m_model.resume(MacroProject::Resume::StepInto));
        } else if (pane) {
            showOutcome(m_model.stepInto(pane->key(), pane->cursorLine()));
        }
        break;
    case C::StepOver:
        showOutcome(m_model.resume(MacroProject::Resume::StepOver));
        break;
    case C::StepOut:
        showOutcome(m_model.resume(MacroProject::Resume::StepOut));
        break;
    case C::Reset:
        if (paused) {
            showOutcome(m_model.resume(MacroProject::Resume::Reset));
        } else if (project) {
            m_model.breakRun(*project);
        }
        break;
    case C::Break:
        if (project) {
            m_model.breakRun(*project);
        }
        break;
    case C::ToggleBreakPoint:
        if (pane) {
            pane->toggleBreakPointAt(pane->cursorLine());
        }
        break;
    case C::InsertModule:
        if (project) {
            showNewModule(*project, m_model.insertModule(*project));
        }
        break;
    case C::RemoveModule:
        if (const std::optional<ModuleKey> module = selectedModule()) {
            // An answer other than Yes leaves the module and its pane as they are.
            if (messageBox(removeModuleQuestion(module->module), kRemoveModuleCaption,
                           MB_YESNO | MB_ICONQUESTION, this) != IDYES) {
                break;
            }
            // The pane goes before the module does, so that no tab is left pointing at a module
            // the project no longer has.
            if (CodePane* open = paneOf(*module)) {
                m_tabs->removeTab(m_tabs->indexOf(open));
                open->deleteLater();
            }
            if (Status s = m_model.removeModule(*module); !s) {
                showError(s.message());
            }
            refreshProjects();
        }
        break;
    case C::ImportModule:
        if (project) {
            const auto path = getOpenFileName({"Import File", kBasFilter, {}, "bas", false}, this);
            // An empty result means the dialog was cancelled, and nothing is imported.
            if (path) {
                showNewModule(*project, m_model.importModule(*project, *path));
            }
        }
        break;
    case C::ExportModule:
        if (const std::optional<ModuleKey> module = selectedModule()) {
            const auto path = getSaveFileName(
                {"Export File", kBasFilter, module->module + ".bas", "bas", false}, this);
            if (!path) {
                break;
            }
            if (Status s = m_model.exportModule(*module, *path); !s) {
                showError(s.message());
            }
        }
        break;
    case C::SaveProject:
        if (project && !m_model.save(*project)) {
            statusBar()->showMessage(QStringLiteral("The project was not saved"), 5000);
        }
        // Refreshed at once, so that the mark of a changed project follows the save without
        // waiting for the timer.
        refreshProjects();
        break;
    case C::Find:
        m_findBar->show();
        m_findInput->setFocus();
        m_findInput->selectAll();
        break;
    }
    // Each command ends here, since it may have ended the pause. Without this call a resumed run
    // would wait for the next tick.
    wakePause();
    updateActions();
}

void MacroEditorWindow::updateActions() {
    CodePane* pane = currentPane();
    const ModuleKey* paneKey = pane ? &pane->key() : nullptr;
    const std::optional<ModuleKey> module = selectedModule();
    // During a pause the commands belong to the held project, whatever is selected in the tree.
    MacroProject* project = m_model.pausedProject() ? m_model.pausedProject() : selectedProject();
    for (const EditorCommandInfo& info : kEditorCommands) {
        // These two act on the module selected in the tree, as execute does; the others are judged
        // by the pane in front.
        const bool onModule = info.command == EditorCommand::RemoveModule ||
                              info.command == EditorCommand::ExportModule;
        const ModuleKey* key = onModule ? (module ? &*module : nullptr) : paneKey;
        action(info.command)->setEnabled(m_model.enabled(info.command, key, project));
    }
    // Builds for example "Macro Editor - Book [break]" from the active project's title and the
    // pause state.
    std::string title = kWindowTitle;
    if (const std::string active = activeProjectTitle(); !active.empty()) {
        title += " - " + active;
    }
    if (m_model.pausedProject()) {
        title += " [break]";
    }
    setWindowTitle(qt(title));
}

void MacroEditorWindow::showNewModule(MacroProject& project, const Expected<std::string>& name) {
    if (!name) {
        showError(name.error().message);
        return;
    }
    // The tree has to hold the new module before its pane comes to the front, because the tree
    // looks for the item to select at that moment.
    refreshProjects();
    (void)openModule(project, *name);
}

void MacroEditorWindow::showOutcome(const CommandOutcome& outcome) {
    if (!outcome.error) {
        return;
    }
    // An error with a place is a compile error: the cursor goes there before the box opens, so the
    // spot can be seen behind it. Other errors show just their message.
    if (outcome.place) {
        const CompilePlace& place = *outcome.place;
        MacroProject* project = selectedProject();
        if (project) {
            if (CodePane* pane = openModule(*project, place.module, place.pos.line)) {
                // openModule goes to the line's first column; this second move sets the column.
                pane->goTo(place.pos.line, place.pos.column);
            }
        }
        const std::string text = "Compile error in " + place.module + ", line " +
                                 std::to_string(place.pos.line) + ", column " +
                                 std::to_string(place.pos.column) + ":\n\n" + place.message;
        (void)messageBox(text, kCompileErrorCaption, MB_OK | MB_ICONEXCLAMATION, this);
        return;
    }
    showError(outcome.error->message);
}

void MacroEditorWindow::showError(const std::string& text) {
    (void)messageBox(text, kWindowTitle, MB_OK | MB_ICONEXCLAMATION, this);
}

void MacroEditorWindow::findNext() {
    CodePane* pane = currentPane();
    const QString text = m_findInput->text();
    if (!pane || text.isEmpty()) {
        return;
    }
    // Searches from the cursor onwards. A hit becomes the selection, so the next call continues
    // behind it.
    if (pane->find(text)) {
        return;
    }
    // From the top again; where nothing matches the cursor stays where it was.
    const QTextCursor was = pane->textCursor();
    QTextCursor start = was;
    start.movePosition(QTextCursor::Start);
    pane->setTextCursor(start);
    if (!pane->find(text)) {
        pane->setTextCursor(was);
        statusBar()->showMessage(QStringLiteral("Not found: ") + text, 5000);
        QApplication::beep();
    }
}

// ---- Immediate ----

void MacroEditorWindow::appendOutput(std::string_view line) {
    m_immediateOutput->appendPlainText(qt(line));
}

// Runs the typed line in the paused project if there is one, else in the selected one. Its errors
// go to the output pane and not to a message box.
void MacroEditorWindow::runImmediateLine() {
    const std::string line = m_immediateInput->text().toStdString();
    if (trim(line).empty()) {
        return;
    }
    MacroProject* project = m_model.pausedProject() ? m_model.pausedProject() : selectedProject();
    if (!project) {
        showError("No project is selected for the Immediate line");
        return;
    }
    m_immediateInput->clear();
    // Echoed before it runs, so that what the line prints stands below it.
    appendOutput(line);
    const LineResult result = m_model.executeLine(*project, line);
    switch (result.kind) {
    case LineResult::Kind::Ran:
        break;
    case LineResult::Kind::ParseFailed:
        appendOutput("Compile error: " + result.error.message);
        break;
    case LineResult::Kind::RunFailed:
        appendOutput(result.error.message);
        break;
    }
    if (m_model.pausedProject() == project) {
        // The line may have changed variables, so the locals of the chosen frame are read again.
        // With no row chosen currentRow is -1, and max makes that the top frame.
        showLocals(static_cast<std::size_t>(std::max(0, m_callStack->currentRow())));
    }
}

// ---- pauses ----

void MacroEditorWindow::pause(MacroProject& project) {
    // Turns null if the window is destroyed while the loop runs; after the loop no member may be
    // touched before it is checked.
    const QPointer<MacroEditorWindow> self(this);
    m_model.enterPause(project);
    show();
    raise();
    activateWindow();
    m_shown.clear();
    refreshProjects();
    showPausedStack(project);
    updateActions();
    QEventLoop loop;
    m_pauseLoops.emplace_back(&loop, &project);
    // The pause may have ended during the steps above. A quit sent before exec has no effect, so
    // entering the loop then would wait for nothing.
    if (!project.pauseEnded()) {
        (void)loop.exec();
    }
    if (!self) {
        return; // the window went while the run was held
    }
    // Removes the entry added above. The order fits because an inner exec has to return before the
    // outer one can.
    m_pauseLoops.pop_back();
    m_model.leavePause();
    clearPausedView();
    // When this pause was nested in another, its marks were just cleared, so the outer run's line,
    // stack and locals are shown again.
    if (MacroProject* outer = m_model.pausedProject()) {
        showPausedStack(*outer);
    }
    m_shown.clear();
    refreshProjects();
    updateActions();
}

void MacroEditorWindow::wakePause() {
    // Looks at the innermost loop alone, as an outer one cannot return before it. An outer pause
    // that has ended meanwhile is caught by a later call.
    if (!m_pauseLoops.empty() && m_pauseLoops.back().second->pauseEnded()) {
        m_pauseLoops.back().first->quit();
    }
}

void MacroEditorWindow::showPausedStack(MacroProject& project) {
    const std::optional<PausePlace> place = project.pausePlace();
    if (place) {
        if (CodePane* pane = openModule(project, place->module, place->line)) {
            pane->setPausedLine(place->line);
        }
    }
    // Filling the list and setting its row would each call showLocals through the signal; with it
    // blocked, the call below reads the top frame once.
    const QSignalBlocker quiet(m_callStack);
    m_callStack->clear();
    for (const StackEntry& entry : project.callStack()) {
        m_callStack->addItem(qt(entry.module + "." + entry.procedure + " (line " +
                                std::to_string(entry.line) + ")"));
    }
    m_callStack->setCurrentRow(0);
    showLocals(0);
}

void MacroEditorWindow::showLocals(std::size_t fromTop) {
    m_locals->clear();
    for (const LocalRow& row : m_model.localRows(fromTop)) {
        // The tree is passed as parent and takes ownership of the item; clear() above deletes the
        // earlier ones.
        new QTreeWidgetItem(m_locals, {qt(row.name), qt(row.value), qt(row.type)});
    }
    m_locals->resizeColumnToContents(0);
}

void MacroEditorWindow::clearPausedView() {
    // Goes through all panes, as more than one may carry a mark after nested pauses. Setting 0
    // does not move the cursor.
    for (int i = 0; i < m_tabs->count(); ++i) {
        static_cast<CodePane*>(m_tabs->widget(i))->setPausedLine(0);
    }
    m_callStack->clear();
    m_locals->clear();
}

void MacroEditorWindow::tick() {
    // Catches a pause that was ended without a command of this window, at most about one interval
    // late.
    wakePause();
    // With a rest of 600 ms, an edit at 1000 is committed by the first tick at 1600 or later;
    // another edit at 1500 moves that to 2100.
    if (m_editsWaiting && m_clock.elapsed() - m_lastEdit >= kCommitAfterMs) {
        (void)m_model.commit();
        m_editsWaiting = false;
        // Panes still dirty after the commit keep the flag set. The time of the last edit stays as
        // it was, so the next tick tries again.
        for (int i = 0; i < m_tabs->count(); ++i) {
            m_editsWaiting =
                m_editsWaiting || m_model.isDirty(static_cast<CodePane*>(m_tabs->widget(i))->key());
        }
    }
    // A pane shows what another hand (the recorder) wrote into its module, unless it holds
    // edits of its own.
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto* pane = static_cast<CodePane*>(m_tabs->widget(i));
        const ModuleKey& key = pane->key();
        // The project has closed; refreshProjects below removes the pane.
        if (!m_model.find(key.project)) {
            continue;
        }
        const qulonglong revision = key.project->revision();
        // A dirty pane keeps its old revision number, so it is looked at again on later ticks
        // until its own edits are committed.
        if (pane->property("revision").toULongLong() == revision || m_model.isDirty(key)) {
            continue;
        }
        pane->setProperty("revision", revision);
        const std::optional<std::string> source = key.project->moduleSource(key.module);
        // The revision counts for the whole project, so a change in another module also leads
        // here. Comparing the text spares an unchanged pane the reload.
        if (source && *source != pane->source()) {
            // Loading puts the cursor back at the start, so its line is kept and restored; the
            // column becomes 1.
            const int line = pane->cursorLine();
            m_model.reloadPane(key);
            pane->load(*source);
            pane->goTo(line);
        }
    }
    // Done on every tick because runs and projects can change without a signal to this window.
    refreshProjects();
    updateActions();
}

} // namespace platform::macro::ui
