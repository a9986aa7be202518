// A project window's button on the real servers: the data server and the automation server in
// this process, the hardware program in its own on the offline instrument. A click on the
// button in normal mode runs its Click procedure, which scans; the recording document it gets
// holds the simulated image. In design mode the same click selects the button and runs nothing.
#include <automation/object-model/application/kyr7vba_server.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/ui/project_view.h>
#include <automation/object-model/root/kyr.h>
#include <automation/object-model/root/tests/message_ui.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/module/data_server_app.h>
#include <data-server/module/tests/silent_data_server_host.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <QTest>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Channel 2 of the simulated plane is constant along each line: trunc(y * 256 / lines).
constexpr const char* kStartClick = R"(Sub Start_Click()
    Dim Recording, Track, Doc, Success, Data, BytesPerPixel
    If Not Kyr7.Login(-1) Then Exit Sub
    Set Recording = Kyr7.OstraRecording
    Do While Recording.TrackCount > 1
        Recording.TrackRemove Recording.TrackCount - 1
    Loop
    Recording.ScanMode = "Plane"
    Recording.SamplesPerLine = 512
    Recording.LinesPerFrame = 512
    Recording.TimeSeries = False
    Set Track = Recording.TrackObjectByIndex(0, Success)
    Track.SwitchDetectionChannel 1, True, 255, 8
    Track.SwitchDetectionChannel 2, True, 65280, 8
    Set Doc = Kyr7.StartScan()
    If Doc Is Nothing Then Debug.Print "no scan " & Kyr7.IsLoggedIn & " " & Recording.TrackCount: Exit Sub
    Kyr7.Tools.WaitForScanEnd FALSE, 20
    BytesPerPixel = 0
    Data = Doc.GetSubregion(1, 0, 0, 0, 0, 1, 1, 1, 1, 512, 512, 1, 1, BytesPerPixel)
    Debug.Print Doc.GetDimensionX() & " x " & Doc.GetDimensionY() & ": " & Data(10 * 512 + 3) & " " & Data(511 * 512 + 60)
End Sub
)";

// SetUp brings up the data server first, then the automation server on a registry store in a
// temporary folder, and reaches the scan object through the class registry as an outside client
// would. ScanProject then makes a project whose macro does the scan. What the macro prints comes
// back through the debug sink into m_printed, which the test compares. TearDown undoes this from
// the client side down to the servers.
class ProjectViewProcessTest : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        // The test thread becomes the UI thread of the queue before any server starts.
        platform::uiQueue().attachToCurrentThread();
        ASSERT_TRUE(registerServer(MAVIK_PROGRAM));
        ASSERT_TRUE(m_dataServer.InitInstance(&m_dataServerHost));
        ASSERT_TRUE(
            m_server.InitInstance({&m_ui,
                                   nullptr,
                                   {},
                                   std::make_shared<platform::RegistryStore>(m_folder.path()),
                                   nullptr}));
        // The sink captures this and fills m_printed, so it must not outlive the fixture; TearDown
        // takes it out before the server exits.
        m_server.Application()->ServerMacroHost().SetDebugSink(
            [this](std::string_view line) { m_printed.emplace_back(line); });
        const ComPtr<IDispatch> entry =
            platform::classRegistry().createObject(kKyr7ApplicationProgId).valueOr(nullptr);
        // A failed step in this chain turns into an empty Variant or a null pointer instead of
        // ending SetUp here.
        m_kyr7 = platform::getProperty(entry, IKyr7Application::Kyr7.id)
                     .valueOr(Variant())
                     .toDispatch()
                     .valueOr(nullptr);
        ASSERT_TRUE(platform::callMethod(m_kyr7, IKyr7::Initialize.id)
                        .valueOr(Variant())
                        .toBool()
                        .valueOr(false));
        // -1 is True as an automation boolean, the same argument the macro passes to Login.
        ASSERT_TRUE(platform::callMethod(m_kyr7, IKyr7::Login.id, std::int16_t{-1})
                        .valueOr(Variant())
                        .toBool()
                        .valueOr(false));
    }
    void TearDown() override {
        (void)platform::callMethod(m_kyr7, IKyr7::CloseAllImageWindows.id, std::int16_t{0});
        (void)platform::callMethod(m_kyr7, IKyr7::Logout.id);
        (void)platform::callMethod(m_kyr7, IKyr7::UnInitialize.id);
        // The reference is dropped after the last calls through it and before the server it came
        // from exits.
        m_kyr7 = nullptr;
        m_server.Application()->ServerMacroHost().SetDebugSink(nullptr);
        m_server.ExitInstance();
        // The servers exit in the reverse order of their start, the data server last.
        m_dataServer.ExitInstance();
        ServerProcessFixture::TearDown();
    }
    // A new project with the button "Start" whose Click scans, in the given mode.
    ComPtr<CKyr7VbaDoc> ScanProject(bool design) {
        std::int16_t success = 0;
        auto document = m_server.Application()->NewProjectDocument(success);
        // The procedure name Start_Click joins the item name "Start" and the event, so renaming
        // one without the other would leave the click with nothing to run.
        EXPECT_TRUE(document->Project().setModuleSource(kDocumentItemName, kStartClick));
        document->Items() = {
            {ControlItemKind::CommandButton, "Start", {10, 10, 100, 30}, "Start", 0}};
        document->SetDesignMode(design);
        return document;
    }

    // Declared before the servers, so the folder is destroyed after them and the store's path
    // stays there as long as they exist.
    platform::testing::TempFolder m_folder;
    ostra::testing::SilentDataServerHost m_dataServerHost;
    ostra::CDataServerApp m_dataServer;
    test_support::MessageUi m_ui;
    CKyr7VbaServer m_server;
    ComPtr<IDispatch> m_kyr7;
    std::vector<std::string> m_printed;
};

TEST_F(ProjectViewProcessTest, TheButtonScansInNormalModeAndOnlyIsSelectedInDesignMode) {
    const auto designed = ScanProject(true);
    {
        // The view lives in its own block and is gone before the project it shows is closed.
        CKyr7VbaView view(designed, false);
        view.resize(240, 120);
        view.show();
        // The button covers x 10 to 110 and y 10 to 40, so (40, 20) falls inside it. The click
        // goes to the layer above the controls, not to the button's widget.
        QTest::mouseClick(view.Canvas()->findChild<QWidget*>("DesignLayer"), Qt::LeftButton, {},
                          QPoint(40, 20));
        EXPECT_EQ(view.Model().Selection(), 0U);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(m_printed.empty()) << m_printed.front();
    }
    m_server.Application()->CloseProject(designed);

    const auto running = ScanProject(false);
    CKyr7VbaView view(running, true);
    view.resize(240, 120);
    view.show();
    // This time the click goes to the control itself. The checks below follow without a wait, so
    // they count on the macro having finished when mouseClick returns.
    QTest::mouseClick(view.ItemWidget(0), Qt::LeftButton);
    // Messages from both servers are reported before the fatal check on the printed lines, so a
    // scan that failed shows its reason as well.
    for (const auto& shown : m_ui.shown)
        ADD_FAILURE() << shown;
    for (const auto& shown : m_dataServerHost.shown)
        ADD_FAILURE() << shown;
    // A refused login leaves the macro without a line, so the size is 0. A scan that did not start
    // still prints one line, and the comparison below then shows its "no scan" text.
    ASSERT_EQ(m_printed.size(), 1U);
    EXPECT_EQ(m_printed[0], "512 x 512: 5 255");
    m_server.Application()->CloseProject(running);
}

} // namespace
} // namespace kyr7vba
