// The MDI main frame and its menus.
#include <hardware-control/app/main_frame.h>

#include <hardware-control/app/app_texts.h>
#include <hardware-control/app/dialog_resources.h>
#include <hardware-control/app/mavik_doc.h>

#include <platform/ui/message_box.h>

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include <exception>

namespace mavik {
namespace {

// One item of a menu: its popup, text, command, status-bar prompt and key. A command of 0 is a
// separator.
struct MenuRow {
    // Rows with the same number here end up in one Menu entry, which buildMenus creates at the
    // first of them.
    int menu;
    const char* popup;
    const char* text;
    // Key of both the action and its handler. The same number may stand in both menus, as Exit and
    // About do, and one handler then serves both items.
    int command;
    const char* prompt;
    // Null for no key. This field alone sets the key, because buildMenus cuts off whatever follows
    // the tab in `text`.
    const char* shortcut;
};

constexpr const char* kNewPrompt = "Create a new document";
constexpr const char* kOpenPrompt = "Open an existing document";
constexpr const char* kRecentPrompt = "Open this document";
constexpr const char* kExitPrompt = "Quit the application";
constexpr const char* kAboutPrompt = "Display program information and version number";

// Row order is display order, for the popups on the bar as well as for the items inside them. Rows
// of one popup are matched by menu number and exact popup text.
constexpr MenuRow kMenuRows[] = {
    {CMainFrame::kMenuNoDocument, "&File", "&New\tCtrl+N", command::kFileNew, kNewPrompt, "Ctrl+N"},
    {CMainFrame::kMenuNoDocument, "&File", "&Open...\tCtrl+O", command::kFileOpen, kOpenPrompt,
     "Ctrl+O"},
    {CMainFrame::kMenuNoDocument, "&File", nullptr, 0, nullptr, nullptr},
    {CMainFrame::kMenuNoDocument, "&File", "Recent File", command::kRecentFile, kRecentPrompt,
     nullptr},
    {CMainFrame::kMenuNoDocument, "&File", nullptr, 0, nullptr, nullptr},
    {CMainFrame::kMenuNoDocument, "&File", "E&xit", command::kAppExit, kExitPrompt, nullptr},
    {CMainFrame::kMenuNoDocument, "&Help", "&About Mavik...", command::kAppAbout, kAboutPrompt,
     nullptr},

    {CMainFrame::kMenuDocument, "&File", "E&xit", command::kAppExit, kExitPrompt, nullptr},
    {CMainFrame::kMenuDocument, "Boot", "Boot Dummy", command::kBootDummy,
     "Initialize dummy objects from database", nullptr},
    // The prompt of this item is the one kept under number 32773.
    {CMainFrame::kMenuDocument, "Boot", "Boot HW", command::kBootHardware,
     "Intialize all HW objects", nullptr},
    {CMainFrame::kMenuDocument, "Registry", "Set System DB", command::kSetSystemDb,
     "Write system database filename into registry", nullptr},
    {CMainFrame::kMenuDocument, "&Help", "&About Mavik...", command::kAppAbout, kAboutPrompt,
     nullptr},
    {CMainFrame::kMenuDocument, "Test", "Spectra", command::kSpectra, nullptr, nullptr},
};

} // namespace

// The order matters: buildMenus must fill m_menus before the first UpdateMenus, because menuShown
// falls back to the front entry and needs one to exist.
CMainFrame::CMainFrame(QWidget* parent) : platform::MainFrame(parent) {
    setWindowTitle(QString::fromUtf8(texts::kAppTitle));
    setWindowIcon(programIcon());
    statusBar()->showMessage(QStringLiteral("Ready"));
    buildMenus();
    // Again once the event is over, because a closing child is still listed while it goes.
    connect(&mdiArea(), &QMdiArea::subWindowActivated, this, [this] {
        UpdateMenus();
        QMetaObject::invokeMethod(
            this, [this] { UpdateMenus(); }, Qt::QueuedConnection);
    });
    UpdateMenus();
    resize(800, 600);
}

// Builds both menus once, up front. Later changes only swap which popups hang on the bar, so the
// actions and their enabled state last as long as the frame.
void CMainFrame::buildMenus() {
    for (const MenuRow& row : kMenuRows) {
        auto menu = std::find_if(m_menus.begin(), m_menus.end(),
                                 [&](const Menu& m) { return m.id == row.menu; });
        if (menu == m_menus.end()) {
            m_menus.push_back({row.menu, {}, {}});
            // push_back may have moved the vector's storage, so the iterator is taken again.
            menu = std::prev(m_menus.end());
        }
        const QString title = QString::fromUtf8(row.popup);
        // The ampersand counts in this comparison. The first "&File" row of menu 128 creates the
        // popup and the five that follow reuse it.
        auto popup = std::find_if(menu->popups.begin(), menu->popups.end(),
                                  [&](QMenu* p) { return p->title() == title; });
        if (popup == menu->popups.end()) {
            // The frame is the parent, not the menu bar, so clearing the bar in UpdateMenus takes
            // a popup off without deleting it.
            menu->popups.push_back(new QMenu(title, this));
            popup = std::prev(menu->popups.end());
        }
        if (row.command == 0) {
            (*popup)->addSeparator();
            // A separator never enters `actions`, so command 0 cannot be found or executed.
            continue;
        }
        // The key is shown by Qt from the shortcut, so the text stops at the tab.
        const QString text = QString::fromUtf8(row.text).section(QLatin1Char('\t'), 0, 0);
        QAction* action = (*popup)->addAction(text);
        if (row.prompt) {
            action->setStatusTip(QString::fromUtf8(row.prompt));
        }
        if (row.shortcut) {
            action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
        }
        const int id = row.command;
        // The click carries the number, not a handler; runCommand looks the handler up at that
        // moment, so it can be set or replaced after the menus are built.
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        // No handler exists yet while the menus are built; SetCommandHandler enables the item
        // later.
        action->setEnabled(false);
        menu->actions[id] = action;
    }
}

// A command is a slot of Qt's event loop: a failure inside it is shown, never let through.
void CMainFrame::runCommand(int command) {
    auto it = m_handlers.find(command);
    // The second test covers a handler that was taken away by setting an empty function, which
    // leaves its entry in the map.
    if (it == m_handlers.end() || !it->second) {
        return;
    }
    try {
        it->second();
    } catch (const std::exception& e) {
        (void)platform::messageBox(e.what(), texts::kAppTitle,
                                   platform::MB_OK | platform::MB_ICONSTOP, this);
    } catch (...) {
        (void)platform::messageBox("Unexpected failure", texts::kAppTitle,
                                   platform::MB_OK | platform::MB_ICONSTOP, this);
    }
}

// Sets or replaces the handler; an empty function disables the command. The item follows in both
// menus, whichever is on the bar.
void CMainFrame::SetCommandHandler(int command, std::function<void()> handler) {
    // Read before the move, since a moved-from std::function has no specified content.
    const bool enabled = static_cast<bool>(handler);
    m_handlers[command] = std::move(handler);
    for (Menu& menu : m_menus) {
        if (auto it = menu.actions.find(command); it != menu.actions.end()) {
            it->second->setEnabled(enabled);
        }
    }
}

QAction* CMainFrame::FindAction(int menu, int command) const {
    for (const Menu& m : m_menus) {
        if (m.id != menu) {
            continue;
        }
        auto it = m.actions.find(command);
        return it == m.actions.end() ? nullptr : it->second;
    }
    return nullptr;
}

// The menu that m_shown names. Callers may keep the reference, as m_menus does not change after
// buildMenus.
const CMainFrame::Menu& CMainFrame::menuShown() const {
    for (const Menu& m : m_menus) {
        if (m.id == m_shown) {
            return m;
        }
    }
    return m_menus.front();
}

// Brings title and menu bar in line with the open child frames. It may be called at any time and
// as often as wanted; an unchanged menu is left alone.
void CMainFrame::UpdateMenus() {
    const int wanted = childFrames().empty() ? kMenuNoDocument : kMenuDocument;
    // The title comes before the early return below, because switching between two documents
    // changes the title but not the menu.
    if (CMavikDoc* doc = ActiveMavikDocument()) {
        setWindowTitle(QString::fromUtf8(texts::kAppTitle) + QStringLiteral(" - ") + doc->title());
    } else {
        setWindowTitle(QString::fromUtf8(texts::kAppTitle));
    }
    // m_shown starts at 0, which matches neither menu, so the first call always fills the bar.
    if (wanted == m_shown) {
        return;
    }
    m_shown = wanted;
    menuBar()->clear();
    for (QMenu* popup : menuShown().popups) {
        menuBar()->addMenu(popup);
    }
}

QStringList CMainFrame::MenuTitles() const {
    QStringList titles;
    for (QAction* action : menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

// Item texts come back with their ampersand but without the key, such as "&New". `title` must
// match in the same form, "&File"; an unknown title gives an empty list.
QStringList CMainFrame::MenuItems(const QString& title) const {
    QStringList items;
    for (QMenu* popup : menuShown().popups) {
        if (popup->title() != title) {
            continue;
        }
        for (QAction* action : popup->actions()) {
            if (!action->isSeparator()) {
                items << action->text();
            }
        }
    }
    return items;
}

// Searches just the menu on the bar: with no document open, kBootDummy gives false even though it
// has a handler.
bool CMainFrame::Execute(int command) {
    const Menu& menu = menuShown();
    auto it = menu.actions.find(command);
    if (it == menu.actions.end() || !it->second->isEnabled()) {
        return false;
    }
    // Goes through the triggered signal and so through runCommand. True means the handler was
    // started, not that it succeeded, as a failure ends in a message box.
    it->second->trigger();
    return true;
}

CMavikDoc* CMainFrame::ActiveMavikDocument() const {
    return qobject_cast<CMavikDoc*>(activeDocument());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // The program decides whether it ends or keeps serving its clients hidden.
    event->ignore();
    Q_EMIT closeRequested();
}

} // namespace mavik
