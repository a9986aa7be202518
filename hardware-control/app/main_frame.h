// The MDI main frame: its two menus (no document / document open), their status-bar prompts and
// the command handlers the program wires to them.
#pragma once

#include <platform/ui/main_frame.h>

#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;

namespace mavik {

class CMavikDoc;

// Command numbers of the menu items.
namespace command {
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kRecentFile = 57616;
constexpr int kAppExit = 57665;
constexpr int kAppAbout = 57664;
constexpr int kSetSystemDb = 32771;
constexpr int kBootDummy = 32772;
constexpr int kBootHardware = 32774;
constexpr int kSpectra = 32775;
} // namespace command

// Menu 128 stands while no document is open, menu 129 while one is; a command without a
// handler is shown disabled.
class CMainFrame : public platform::MainFrame {
    Q_OBJECT
public:
    static constexpr int kMenuNoDocument = 128;
    static constexpr int kMenuDocument = 129;

    explicit CMainFrame(QWidget* parent = nullptr);

    void SetCommandHandler(int command, std::function<void()> handler);
    // The item of `command` in `menu`, or null.
    QAction* FindAction(int menu, int command) const;
    // The titles of the menu bar as it stands, and the item texts under one of them.
    QStringList MenuTitles() const;
    QStringList MenuItems(const QString& title) const;
    // Runs the command as a click on its item would; false when it has no enabled item now.
    bool Execute(int command);

    // The document of the active child frame, or null.
    CMavikDoc* ActiveMavikDocument() const;
    // Shows the menu that fits the present child frames.
    void UpdateMenus();

Q_SIGNALS:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Menu {
        int id;
        std::vector<QMenu*> popups;
        std::map<int, QAction*> actions;
    };
    void buildMenus();
    void runCommand(int command);
    const Menu& menuShown() const;

    std::vector<Menu> m_menus;
    std::map<int, std::function<void()>> m_handlers;
    int m_shown = 0;
};

} // namespace mavik
