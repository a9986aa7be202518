// The program started by hand, in this process: main window, menus, Boot Dummy and its view,
// the About box and the Spectra window.
#include <hardware-control/app/about_dialog.h>
#include <hardware-control/app/main_frame.h>
#include <hardware-control/app/mavik_app.h>
#include <hardware-control/app/mavik_view.h>
#include <hardware-control/app/test_plot_dialog.h>

#include <hardware-control/testing/sandbox.h>

#include <platform/automation/class_registry.h>
#include <platform/base/version.h>
#include <platform/ui/child_frame.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/render.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace mavik {
namespace {

// What the event loop would do meanwhile, closed windows' deferred deletions included.
void settle() {
    // Several rounds are run because handling one event can post others. Deferred deletions are
    // sent explicitly, since processEvents alone does not carry them out.
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Gives each test its own sandbox and a program started without command line words. The sandbox is
// declared before the application, so it is built first and destroyed last and the application
// lives wholly inside it.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so the entries of an earlier one have to go before this
        // start adds its own.
        platform::clearDialogLog();
        ASSERT_EQ(m_app.InitInstance({}, MAVIK_EXECUTABLE), -1);
        settle();
    }

    CMainFrame& frame() { return m_app.MainFrame(); }
    CMavikView* view() {
        auto children = frame().childFrames();
        // Null when no child frame is open or when the first one holds another kind of widget, so
        // a test has to assert the result before using it.
        return children.empty() ? nullptr : qobject_cast<CMavikView*>(children[0]->viewWidget());
    }

    test_support::Sandbox m_sandbox;
    CMavikApp m_app;
};

TEST_F(MainFrameTest, StartedByHandShowsTheMainWindowWithTheDocumentMenu) {
    EXPECT_TRUE(frame().isVisible());
    // An ASSERT, because the next line takes the first subwindow without a check of its own.
    ASSERT_EQ(frame().childFrames().size(), 1u);
    EXPECT_TRUE(frame().mdiArea().subWindowList()[0]->isMaximized());
    EXPECT_EQ(frame().MenuTitles(), (QStringList{"&File", "Boot", "Registry", "&Help", "Test"}));
    EXPECT_EQ(frame().MenuItems("&File"), QStringList{"E&xit"});
    EXPECT_EQ(frame().MenuItems("Boot"), (QStringList{"Boot Dummy", "Boot HW"}));
    EXPECT_EQ(frame().MenuItems("Registry"), QStringList{"Set System DB"});
    EXPECT_EQ(frame().MenuItems("&Help"), QStringList{"&About Mavik..."});
    EXPECT_EQ(frame().MenuItems("Test"), QStringList{"Spectra"});

    const std::pair<int, const char*> prompts[] = {
        {command::kSetSystemDb, "Write system database filename into registry"},
        {command::kBootDummy, "Initialize dummy objects from database"},
        {command::kBootHardware, "Intialize all HW objects"},
    };
    for (const auto& [id, prompt] : prompts) {
        // The menu is named as well as the command, because the frame keeps one menu for an open
        // document and another for none.
        QAction* action = frame().FindAction(CMainFrame::kMenuDocument, id);
        ASSERT_TRUE(action) << id;
        EXPECT_EQ(action->statusTip(), QString(prompt));
    }
}

TEST_F(MainFrameTest, BootDummyBootsAndTheViewDrawsTheDatabasePath) {
    ASSERT_TRUE(view());
    // The text is empty before the boot, so the path found afterwards must come from the boot.
    EXPECT_TRUE(CMavikView::DisplayedText().isEmpty());
    ASSERT_TRUE(frame().Execute(command::kBootDummy));
    settle();
    const QString path = QString::fromStdString(m_sandbox.offlineDatabase().string());
    EXPECT_EQ(CMavikView::DisplayedText(), path);
    EXPECT_TRUE(platform::dialogLog().size() >= 1);
    // SetUp cleared the log before the start, so the first entry shows that nothing opened a
    // window ahead of the boot progress.
    EXPECT_EQ(platform::dialogLog().front().caption, "OFF LINE Initialization");

    // The text starts at (10, 10) of the view: dark pixels there, none above or left of it.
    const QImage image = platform::renderWidget(*view());
    // True as soon as one pixel has a gray value below 128. The bottom and right of a QRect are
    // inclusive, hence the <= in both loops: QRect(10, 10, 60, 16) covers x from 10 to 69 and y
    // from 10 to 25.
    auto darkIn = [&](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(darkIn(QRect(10, 10, 60, 16)));
    // The two strips cover rows 0 to 8 over the full width and columns 0 to 8 of the first 40
    // rows, so text that starts too high or too far left would be found.
    EXPECT_FALSE(darkIn(QRect(0, 0, image.width(), 9)));
    EXPECT_FALSE(darkIn(QRect(0, 0, 9, 40)));
    // Only the success of writing the picture is checked here, not what it shows.
    ASSERT_TRUE(
        platform::renderToPng(frame(), QStringLiteral("/tmp/mavikapp-main-window.png")).ok());
}

TEST_F(MainFrameTest, ClosingTheLastDocumentSwitchesToTheMenuWithoutDocument) {
    ASSERT_TRUE(frame().Execute(command::kBootDummy));
    frame().mdiArea().closeAllSubWindows();
    // The deferred deletions of the closed windows have to run before the documents are counted.
    settle();
    EXPECT_EQ(CMavikDoc::DocumentCount(), 0);
    EXPECT_FALSE(CMavikDoc::Root()) << "the last document released the root";
    EXPECT_EQ(frame().MenuTitles(), (QStringList{"&File", "&Help"}));
    EXPECT_EQ(frame().MenuItems("&File"),
              (QStringList{"&New", "&Open...", "Recent File", "E&xit"}));
    EXPECT_FALSE(
        frame().FindAction(CMainFrame::kMenuNoDocument, command::kRecentFile)->isEnabled());

    // A new document brings back the menu with five titles, so the switch works in both
    // directions.
    ASSERT_TRUE(frame().Execute(command::kFileNew));
    settle();
    EXPECT_EQ(CMavikDoc::DocumentCount(), 1);
    EXPECT_EQ(frame().MenuTitles().size(), 5);
}

TEST_F(MainFrameTest, ACommandThatThrowsIsReportedAndGoesNoFurther) {
    // Replaces the window command's own handler, so the exception comes from inside Execute just
    // as one from a real command would.
    frame().SetCommandHandler(command::kSpectra,
                              [] { throw std::runtime_error("database went away"); });
    // The inner expectation also demands that Execute returns true: the command counts as handled
    // although its handler threw.
    EXPECT_NO_THROW(EXPECT_TRUE(frame().Execute(command::kSpectra)));
    const auto log = platform::dialogLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().kind, "box");
    EXPECT_EQ(log.back().text, "database went away");
}

TEST_F(MainFrameTest, ClosingTheMainWindowKeepsServingTheClientsHidden) {
    // Created through the class registry, as an automation client does it. There are now two
    // documents, this one and the one the start opened.
    auto client = platform::classRegistry().createObject("Mavik.Document");
    ASSERT_TRUE(client.ok());
    // Read once the client's document exists, so that its lock is already included and the
    // difference below comes from closing the window alone.
    const long locksBefore = platform::classRegistry().lockCount();
    frame().close();
    settle();
    EXPECT_FALSE(frame().isVisible());
    EXPECT_TRUE(frame().childFrames().empty());
    EXPECT_EQ(CMavikDoc::DocumentCount(), 1) << "only the client's document is left";
    // The user's document and the user's own hold on the program are gone.
    EXPECT_EQ(platform::classRegistry().lockCount(), locksBefore - 2);
    EXPECT_EQ(platform::classRegistry().objectCount(), 1);
    // The client held the last document, so releasing it brings the count to zero.
    client->reset();
    EXPECT_EQ(CMavikDoc::DocumentCount(), 0);
}

TEST_F(MainFrameTest, AboutBoxShowsTheVersion) {
    ASSERT_TRUE(frame().Execute(command::kAppAbout));
    const auto log = platform::dialogLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().caption, "About Mavik");
    // The box opened by the command is known only from its log entry, so a second one is built
    // here to read the version text.
    CAboutDlg about(platform::suiteVersion());
    EXPECT_EQ(about.versionText(), QString("Mavik Version ") + platform::suiteVersion());
}

TEST_F(MainFrameTest, SpectraIsOneWindowThatCloseOnlyHides) {
    ASSERT_TRUE(frame().Execute(command::kSpectra));
    // The command itself succeeds without a root but makes no window; after the boot below the
    // same command does.
    EXPECT_FALSE(m_app.Spectra()) << "no window without a root";
    ASSERT_TRUE(frame().Execute(command::kBootDummy));
    ASSERT_TRUE(frame().Execute(command::kSpectra));
    CSpectraDlg* spectra = m_app.Spectra();
    ASSERT_TRUE(spectra);
    EXPECT_TRUE(spectra->isVisible());
    spectra->reject();
    EXPECT_FALSE(spectra->isVisible());
    ASSERT_TRUE(frame().Execute(command::kSpectra));
    // The same pointer as before: the hidden window is shown again instead of a second one being
    // made.
    EXPECT_EQ(m_app.Spectra(), spectra);
    EXPECT_TRUE(spectra->isVisible());

    // The diagonal line crosses the frame control.
    const QImage image = platform::renderWidget(spectra->frame());
    // The line runs from (0, 0) to (100, 100) with a black pen 2 pixels wide and so passes through
    // (50, 50); a gray value below 64 there can be told from a light background.
    EXPECT_LT(qGray(image.pixel(50, 50)), 64);
}

} // namespace
} // namespace mavik

namespace mavik {
namespace {

// The register word counts only in lower case and as the sole word: followed by "-noninteractive"
// it gives an ordinary start. The embedding and automation words need a leading "-" or "/", and
// the rows show automation and bootdummy accepted in more than one spelling of case. The last row
// shows that bootdummy is also found behind another word.
TEST(CommandLine, OnlyTheExactRegisterWordRegistersAndEmbeddingHidesTheWindow) {
    using Kind = StartOptions::Kind;
    const struct {
        std::vector<std::string> words;
        Kind kind;
        bool bootDummy;
    } cases[] = {
        {{}, Kind::Shell, false},
        {{"/register"}, Kind::Register, false},
        {{"/REGISTER"}, Kind::Shell, false},
        {{"/Register"}, Kind::Shell, false},
        {{"/register", "-noninteractive"}, Kind::Shell, false},
        {{"-Embedding"}, Kind::Embedded, false},
        {{"/Embedding"}, Kind::Embedded, false},
        {{"/Automation"}, Kind::Embedded, false},
        {{"-automation", "-noninteractive"}, Kind::Embedded, false},
        {{"Embedding"}, Kind::Shell, false},
        {{"-bootdummy"}, Kind::Shell, true},
        {{"-noninteractive", "/BootDummy"}, Kind::Shell, true},
    };
    for (const auto& c : cases) {
        const StartOptions options = ParseCommandLine(c.words);
        // The first word labels a failed row; the empty list needs a label of its own because it
        // has no element 0.
        const std::string line = c.words.empty() ? "(none)" : c.words[0];
        EXPECT_EQ(options.kind, c.kind) << line;
        EXPECT_EQ(options.bootDummy, c.bootDummy) << line;
    }
}

TEST(EmbeddedStart, ShowsNoWindowAndOpensNoDocument) {
    test_support::Sandbox sandbox;
    CMavikApp app;
    StartOptions options;
    options.kind = StartOptions::Kind::Embedded;
    ASSERT_EQ(app.InitInstance(options, MAVIK_EXECUTABLE), -1);
    settle();
    // Top-level widgets may exist after an embedded start, so the test asks that none is visible,
    // not that there are none.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    }
    EXPECT_EQ(CMavikDoc::DocumentCount(), 0);
}

} // namespace
} // namespace mavik
