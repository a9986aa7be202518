// CHostFrameWnd: the macro host's window, in the user interface's process: an MDI area with a
// window for each project opened in it, the menus File, Tools and Help and a tool bar built from
// the host's command table, and its place and size kept under "Kyr7VbaFrame" (the first time,
// below the program's windows it would cover). It belongs to the window the user interface hands
// over, stays hidden until a person needs it, and closing it only hides it.
#pragma once

#include <automation/macro-host/host_commands.h>
#include <automation/macro-host/host_frame_window.h>

#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;

namespace kyr7vba {

class CKyr7VbaApp;

inline constexpr const char* kHostFramePositionName = "Kyr7VbaFrame";

class CHostFrameWnd final : public QMainWindow, public IHostCommandWindow {
public:
    CHostFrameWnd(const std::shared_ptr<CKyr7VbaApp>& application, HostCommandDialogs dialogs);
    ~CHostFrameWnd() override;
    CHostFrameWnd(const CHostFrameWnd&) = delete;
    CHostFrameWnd& operator=(const CHostFrameWnd&) = delete;

    void ShowFrame();
    void SetOwner(std::int32_t window);
    // The project's window goes; nothing when it has none.
    void RemoveProjectWindow(const CKyr7VbaDoc& document);
    // The entry's action, for tests that use the menus as a person does.
    QAction* Action(std::int32_t id) const;
    QMdiArea* ProjectArea() const { return m_area; }
    CHostCommandSite& Commands() { return m_site; }

    // IHostCommandWindow
    platform::ComPtr<CKyr7VbaDoc> ActiveProject() const override;
    void OpenProjectWindow(const platform::ComPtr<CKyr7VbaDoc>& document) override;
    std::optional<std::string> ChooseProjectFile() override;
    std::int32_t WindowHandle() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    // A key of an entry pressed in any window of the program runs it (true: taken).
    bool OnProgramKey(const QKeyEvent& key);
    void UpdateEntries();
    void RestorePlace();
    void SavePlace() const;

    std::weak_ptr<CKyr7VbaApp> m_application;
    CHostCommandSite m_site;
    QMdiArea* m_area = nullptr;
    bool m_placed = false; // a stored place was restored, or the first one was made
    std::map<std::int32_t, QAction*> m_actions;
    std::vector<std::pair<QKeySequence, std::int32_t>> m_keys;
    // Each project window with the project it shows.
    std::map<const CKyr7VbaDoc*, QPointer<QMdiSubWindow>> m_projectWindows;
    std::map<const QMdiSubWindow*, platform::ComPtr<CKyr7VbaDoc>> m_projects;
};

// Makes the host window and the Macros dialog of the application; `dialogs` are the program's
// About, Boot and Options dialogs by command number.
void InstallHostFrameWindow(CKyr7VbaApp& application, HostCommandDialogs dialogs);

} // namespace kyr7vba
