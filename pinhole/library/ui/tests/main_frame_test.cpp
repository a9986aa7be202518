// The library's windows offscreen: the hidden main frame, its About command and its end with the
// program.
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/library/tolven_app.h>
#include <pinhole/library/ui/about_dialog.h>
#include <pinhole/library/ui/main_frame.h>
#include <pinhole/library/ui/qt_shell.h>

#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/class_registry.h>
#include <platform/base/answers.h>
#include <platform/ui/modal.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTimer>

#include <thread>

namespace tolven {
namespace {

TEST(TolvenMainFrame, TheAboutCommandShowsDialog100WhileTheFrameStaysHidden) {
    mavik::test_support::ScopedRegistry registry;
    CQtShell& shell = CQtShell::Instance();
    ASSERT_TRUE(CTolvenApp::Instance().InitInstance(shell));
    CMainFrame* frame = shell.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->menuBar()->actions().size(), 3);

    QString caption, text, name;
    bool frameShown = true;
    QTimer::singleShot(0, [&] {
        if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            caption = about->windowTitle();
            text = about->Text();
            name = about->objectName();
        }
        frameShown = frame->isVisible();
        platform::endActiveModal(platform::IDOK);
    });
    EXPECT_TRUE(frame->Execute(command::kAppAbout));
    EXPECT_EQ(name, QStringLiteral("100"));
    EXPECT_EQ(caption, QStringLiteral("Info über Tolven"));
    EXPECT_EQ(text, QStringLiteral("Tolven, Version 1.0"));
    EXPECT_FALSE(frameShown);
    EXPECT_FALSE(frame->isVisible());

    // Nothing opens a document here: those commands do nothing.
    EXPECT_FALSE(frame->Execute(command::kFileNew));
    EXPECT_FALSE(frame->Execute(command::kFileOpen));
}

TEST(TolvenMainFrame, NoFrameIsMadeOffTheThreadOfTheWindows) {
    bool created = true;
    std::thread other([&] { created = CQtShell().CreateMainFrame(); });
    other.join();
    EXPECT_FALSE(created);
}

TEST(TolvenMainFrame, TheLibraryEndsWhenTheProgramQuits) {
    mavik::test_support::ScopedRegistry registry;
    CQtShell& shell = CQtShell::Instance();
    ASSERT_TRUE(CTolvenApp::Instance().InitInstance(shell));
    ASSERT_NE(shell.MainFrame(), nullptr);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    (void)QCoreApplication::exec();
    EXPECT_EQ(shell.MainFrame(), nullptr);
    EXPECT_FALSE(CTolvenApp::Instance().IsInitialised());
    EXPECT_FALSE(platform::classRegistry().isAvailable(kTolvenDocumentProgId));
}

} // namespace
} // namespace tolven
