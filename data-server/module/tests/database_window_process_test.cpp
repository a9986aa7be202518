// Image databases from end to end in the program's windows, with a real mavik on the offline
// instrument in its own process: a scan saved through the save dialog's "New MDB" into a new
// database, which its window then shows; the database opened by a client, a record loaded from
// its window as a recording document, and every database window closed by the client.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/loaded_data_server.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/database/document/ui/database_dialog_bar.h>
#include <data-server/database/document/ui/database_frame_window.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/files/conversion/ui/save_image_dialog.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_database_set.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/ui/message_dialog.h>

#include <platform/automation/dispatch_client.h>
#include <platform/ui/control_id.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

class DatabaseWindowsOnScan : public mavik::test_support::ServerProcessFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Loaded());
        m_mavik = startBootedServer(MAVIK_PROGRAM);
        ASSERT_TRUE(m_mavik);
        SessionServices services = COstraSessionRoot::Services();
        services.createHardwareDocument = [this]() -> platform::Expected<ComPtr<IDispatch>> {
            return m_mavik;
        };
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
        m_session = ComPtr<IDispatch>(m_root);
        ASSERT_TRUE(m_root->CreateTemplates(false));
        ASSERT_TRUE(m_root->LoginImpl());
        auto* setup = dynamic_cast<CScanSetupBinding*>(m_root->GetScanSetup());
        ASSERT_TRUE(setup);
        m_recording = ComPtr<COleRecording>(setup->GetLiveRecording());
        ASSERT_TRUE(m_root->ConnectHardware(true));
    }
    void TearDown() override {
        if (m_recording && m_recording->IsHardwareScanning())
            (void)m_recording->HaltAndWait(10000);
        m_recording.reset();
        m_session.reset();
        m_root.reset();
        m_mavik.reset();
        ServerProcessFixture::TearDown();
        std::filesystem::remove_all(m_folder);
    }

    std::vector<CRecordingDocument*> Recordings() {
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        return set ? set->GetDocuments() : std::vector<CRecordingDocument*>{};
    }
    CSessionDatabaseSet& Databases() {
        return dynamic_cast<CSessionDatabaseSet&>(*m_root->GetSessionDatabases());
    }
    static std::vector<CDatabaseFrameWindow*> DatabaseWindows() {
        std::vector<CDatabaseFrameWindow*> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* frame = dynamic_cast<CDatabaseFrameWindow*>(window);
                frame && frame->isVisible())
                windows.push_back(frame);
        return windows;
    }
    bool Ended(CRecordingDocument& document) {
        return platform::uiQueue().runUntil(
            [&] {
                QApplication::processEvents();
                return !document.IsOperationRunning();
            },
            kServerWaitMs);
    }
    // Answers the next modal window of type `Dialog` once it is up; a message box that comes
    // first is noted and closed.
    template <class Dialog>
    void Answer(std::function<void(Dialog&)> answer) {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [this, timer, answer = std::move(answer)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            if (auto* dialog = qobject_cast<Dialog*>(modal)) {
                timer->deleteLater();
                answer(*dialog);
                return;
            }
            if (const auto* box = qobject_cast<CMessageDialog*>(modal)) {
                m_unexpected.push_back(box->text());
                modal->close();
            }
        });
        timer->start(50);
    }

    testing::LoadedDataServer server; // outlives the session and its documents
    ComPtr<IDispatch> m_mavik;
    ComPtr<COstraSessionRoot> m_root;
    ComPtr<IDispatch> m_session;
    ComPtr<COleRecording> m_recording;
    std::vector<std::string> m_unexpected;
    std::filesystem::path m_folder = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "dbwin-XXXXXX").string();
        return std::filesystem::path(::mkdtemp(folder.data()) ? folder : std::string());
    }();
};

TEST_F(DatabaseWindowsOnScan, AScanSavedIntoANewDatabaseIsLoadedFromItsWindow) {
    using test_support::Put;
    Put(m_recording.get(), "ScanMode", Variant("Plane"));
    Put(m_recording.get(), "SamplesPerLine", Variant(32));
    Put(m_recording.get(), "LinesPerPlane", Variant(32));
    ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording));
    ASSERT_TRUE(platform::call<IOstra::StartScan>(m_session).ok());
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] {
            return !platform::call<IOstra::IsScanning>(m_session).valueOr(0) &&
                   !m_recording->IsHardwareScanning();
        },
        kServerWaitMs));
    ASSERT_EQ(Recordings().size(), 1u);
    CRecordingDocument& scanned = *Recordings().front();

    // "New MDB" asks where the database goes; the dialog's list then holds it, selected. The
    // dialog opens with a database known from before.
    const std::string earlier = (m_folder / "Earlier.mdb").string();
    ASSERT_TRUE(CreateEmptyUserDatabase(earlier.c_str()));
    m_root->AddRecentDatabase(earlier);
    const std::string database = (m_folder / "Scans.mdb").string();
    std::string listed;
    Answer<CSaveImageDialog>([&](CSaveImageDialog& dialog) {
        Answer<QFileDialog>([&](QFileDialog& files) {
            files.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(database));
            static_cast<QDialog&>(files).accept();
        });
        dialog.OnCmdMsg(kSaveNewDatabase, 0, nullptr);
        if (auto* list =
                qobject_cast<QListWidget*>(platform::findControl(&dialog, int(kSaveDatabaseList))))
            listed = list->currentItem() ? list->currentItem()->text().toStdString() : "";
        dialog.SetItemText(kSaveNameEdit, "Scanned cells");
        dialog.OnCmdMsg(kIdOk, 0, nullptr);
    });
    EXPECT_EQ(platform::call<IOstra::SaveRecordingAs>(m_session).valueOr(0), -1);
    EXPECT_TRUE(m_unexpected.empty()) << ::testing::PrintToString(m_unexpected);
    EXPECT_EQ(listed, database);
    ASSERT_TRUE(Ended(scanned));
    ASSERT_EQ(DatabaseWindows().size(), 1u) << "the new database opened in its window";
    EXPECT_EQ(DatabaseWindows().front()->Document().GetRecordCount(), 1)
        << "its window shows the record once the save has ended";

    // A client opens the database as well: a second window, placed a caption lower.
    EXPECT_EQ(platform::call<IOstra::OpenDatabase>(m_session, database).valueOr(0), -1);
    ASSERT_EQ(DatabaseWindows().size(), 2u);
    CDatabaseFrameWindow* opened =
        Databases().ActiveDocument() ? DatabaseWindows().back() : nullptr;
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->Document().GetRecordCount(), 1);

    // "Load" in its tool bar opens the recording as a document of the session.
    QRect load;
    CKyrToolbarControl& strip = opened->ToolBar()->Strip();
    ASSERT_TRUE(strip.GetButtonRectById(DatabaseCommand::kLoad, load));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, load.center());
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] {
            QApplication::processEvents();
            return Recordings().size() == 2;
        },
        kServerWaitMs));
    CRecordingDocument& loaded = *Recordings().back();
    ASSERT_TRUE(Ended(loaded));
    EXPECT_EQ(loaded.GetTitle(), "Scanned cells");

    EXPECT_EQ(platform::call<IOstra::CloseAllDatabaseWindows>(m_session).valueOr(0), -1);
    QApplication::processEvents();
    EXPECT_TRUE(DatabaseWindows().empty());
    EXPECT_TRUE(Databases().Documents().empty());
}

} // namespace
} // namespace ostra
