// CMainFrame: the library's hidden main frame, from resource 128: menu 128 with its status-bar
// prompts, toolbar 128 and the status bar. It is created when the library starts and never
// shown; nothing opens, embeds or activates a Tolven document, so of its commands only the About
// box (57664) and the bars' toggles do something: the others are disabled.
#pragma once

#include <platform/ui/main_frame.h>

#include <map>

class QAction;
class QToolBar;

namespace tolven {

namespace command {
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileSave = 57603;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kRecentFile = 57616;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
} // namespace command

class CMainFrame : public platform::MainFrame {
    Q_OBJECT
public:
    static constexpr int kMenuId = 128;

    explicit CMainFrame(QWidget* parent = nullptr);

    // The item of `command` in the menu, or null.
    QAction* FindAction(int command) const;
    // Runs the command as a click on its item would; false when it has no enabled item.
    bool Execute(int command);

    QToolBar* ToolBar() const { return m_toolBar; }

private:
    void OnAbout();

    std::map<int, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
};

} // namespace tolven
