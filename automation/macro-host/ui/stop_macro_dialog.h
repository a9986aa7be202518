// CStopMacroDlg: the small "Stop Macros" tool window, shown while a macro runs: its Stop button
// stops the running code and brings the window to the top again. It keeps its place under the
// window name "LaserDlg": restored when it is made, stored when it goes.
//
// InstallMacroHostWindows gives the application what a program with windows adds to its
// macros: this window, Qt's events served while code runs (so that the window and every other
// one stay alive), Ctrl+Break (or Ctrl+Pause) in any window of the program as the Stop
// button, the macro editor, the Macros dialog and the host window with its menus.
#pragma once

#include <automation/macro-host/host_commands.h>
#include <automation/macro-host/stop_macro_thread.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QLabel;

namespace kyr7vba {

class CKyr7VbaApp;
class CTools;

inline constexpr const char* kStopMacrosCaption = "Stop Macros";
inline constexpr const char* kStopMacrosPositionName = "LaserDlg";
inline constexpr int kStopMacroDialogId = 184;
inline constexpr int kStopButtonId = 1120;
inline constexpr int kStopMacroIconId = 187;

class CStopMacroDlg final : public QWidget {
public:
    // `tools` keeps the place and must outlive the window.
    CStopMacroDlg(const CTools& tools, QWidget* parent, std::function<void()> stop);
    ~CStopMacroDlg() override;
    CStopMacroDlg(const CStopMacroDlg&) = delete;
    CStopMacroDlg& operator=(const CStopMacroDlg&) = delete;

    QPushButton* StopButton() const { return m_stop; }

private:
    const CTools& m_tools;
    QPushButton* m_stop;
    QLabel* m_icon;
    QLabel* m_text;
};

// The window as the server's count of runs drives it. The window may go with the window it
// belongs to; the handle then does nothing, and otherwise destroys it when it goes.
class CStopMacroWindow final : public IStopMacroWindow {
public:
    explicit CStopMacroWindow(CStopMacroDlg* dialog) : m_dialog(dialog) {}
    ~CStopMacroWindow() override;
    CStopMacroWindow(const CStopMacroWindow&) = delete;
    CStopMacroWindow& operator=(const CStopMacroWindow&) = delete;

    void Show() override;
    void Hide() override;
    CStopMacroDlg* Dialog() const { return m_dialog.data(); }

private:
    QPointer<CStopMacroDlg> m_dialog;
};

// `dialogs` are the program's About, Boot and Options dialogs, which the host window's menus
// open.
void InstallMacroHostWindows(CKyr7VbaApp& application, HostCommandDialogs dialogs = {});

} // namespace kyr7vba
