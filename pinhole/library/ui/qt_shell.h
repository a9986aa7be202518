// CQtShell: the library's windows for its application object: the hidden main frame on the
// thread of the program's QApplication, the numerical module's box, and the end of the program
// (QCoreApplication::aboutToQuit).
#pragma once

#include <pinhole/library/tolven_shell.h>

#include <QPointer>

#include <functional>

namespace tolven {

class CMainFrame;

class CQtShell : public ITolvenShell {
public:
    CQtShell() = default;
    ~CQtShell() override;
    CQtShell(const CQtShell&) = delete;
    CQtShell& operator=(const CQtShell&) = delete;

    // The one shell of the library, kept for the life of the process.
    static CQtShell& Instance();

    bool CreateMainFrame() override;
    void DestroyMainFrame() override;
    void ShowMathMessage(std::string_view text) override;
    void CallOnQuit(std::function<void()> callback) override;

    // Null before the frame is created and after it is destroyed.
    CMainFrame* MainFrame() const;

private:
    QPointer<CMainFrame> m_mainFrame; // the thread of the windows only
};

} // namespace tolven
