// The library's windows for its application object.
#include <pinhole/library/ui/qt_shell.h>

#include <pinhole/library/ui/main_frame.h>
#include <pinhole/shared/numerical.h>

#include <platform/base/answers.h>
#include <platform/ui/message_box.h>

#include <QApplication>
#include <QThread>

#include <string>

namespace tolven {

CQtShell::~CQtShell() {
    DestroyMainFrame();
}

CQtShell& CQtShell::Instance() {
    // Never destroyed: its frame must go while the QApplication still exists, at its quit.
    static CQtShell* const shell = new CQtShell;
    return *shell;
}

bool CQtShell::CreateMainFrame() {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application == nullptr || QThread::currentThread() != application->thread())
        return false;
    if (m_mainFrame)
        return true;
    // Created and never shown.
    m_mainFrame = new CMainFrame;
    return true;
}

CMainFrame* CQtShell::MainFrame() const {
    return m_mainFrame.data();
}

void CQtShell::DestroyMainFrame() {
    delete m_mainFrame.data();
    m_mainFrame = nullptr;
}

void CQtShell::ShowMathMessage(std::string_view text) {
    QApplication::beep();
    (void)platform::messageBox(text, pinhole::kMathModuleCaption,
                               platform::MB_OK | platform::MB_ICONSTOP, nullptr);
}

void CQtShell::CallOnQuit(std::function<void()> callback) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    QObject::connect(
        application, &QCoreApplication::aboutToQuit, application,
        [callback = std::move(callback)] { callback(); }, Qt::SingleShotConnection);
}

} // namespace tolven
