// Image databases from end to end in the program's windows, with a real mavik on the offline
// instrument in its own process: a scan saved through the save dialog's "New MDB" into a new
// database, which its window then shows; the database opened by a client, a record loaded from
// its window as a recording document, and every database window closed by the client.
// The acquisition headers name members "slots", which Qt's headers make a keyword: they come
// first.
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/tests/modal_answer.h>
#include <data-server/module/tests/windowed_session_process_fixture.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/scan_setup_binding.h>
#include <data-server/session/session_root.h>
#include <data-server/session/tests/scan_track_fixture.h>

#include <hardware-control/testing/server_process_fixture.h>

#include <data-server/database/document/ui/database_dialog_bar.h>
#include <data-server/database/document/ui/database_frame_window.h>
#include <data-server/database/document/ui/database_list_view.h>

#include <data-server/database/image-database/empty_databases.h>
#include <data-server/files/conversion/ui/save_image_dialog.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_database_set.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/ui/message_dialog.h>
#include <platform/ui/gdi_drawing.h>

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

// Plays a user and a client against the session's real windows: scans are run, saved into
// databases in a temporary folder, and looked at through the database windows. The fixture finds
// documents and windows anew at each call, so tests see the session's present state. Waiting pumps
// the platform queue and, where windows take part, Qt's events too, because the work under test
// goes on in this same thread. A modal dialog has its answer arranged before the call that opens
// it, since that call returns only after the dialog has closed.
class DatabaseWindowsOnScan : public testing::WindowedSessionProcessTest {
protected:
    void TearDown() override {
        // The session is taken down first, so the folder is removed after the databases in it are
        // done with.
        WindowedSessionProcessTest::TearDown();
        std::filesystem::remove_all(m_folder);
    }

    std::vector<CRecordingDocument*> Recordings() {
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        return set ? set->GetDocuments() : std::vector<CRecordingDocument*>{};
    }
    CSessionDatabaseSet& Databases() {
        // A cast to a reference throws when the set is of another type, so no caller has to check
        // for null.
        return dynamic_cast<CSessionDatabaseSet&>(*m_root->GetSessionDatabases());
    }
    static std::vector<CDatabaseFrameWindow*> DatabaseWindows() {
        std::vector<CDatabaseFrameWindow*> windows;
        // Hidden windows are left out, so one that is closed but not yet deleted no longer counts.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* frame = dynamic_cast<CDatabaseFrameWindow*>(window);
                frame && frame->isVisible())
                windows.push_back(frame);
        return windows;
    }
    bool Ended(CRecordingDocument& document) {
        return platform::uiQueue().runUntil(
            [&] {
                // The wait pumps the platform queue by itself; Qt's events have to be handled in
                // addition, or the windows would stand still meanwhile.
                QApplication::processEvents();
                return !document.IsOperationRunning();
            },
            kServerWaitMs);
    }
    std::vector<std::string> m_unexpected;
    // Made while the fixture is constructed, so it is there before SetUp. When mkdtemp fails the
    // path is empty.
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
            // Both have to be over, the session's scan and the hardware's. A failed call counts as
            // not scanning.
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
    // With one database already known, the list's selection means something: it has to move from
    // this entry to the new file.
    m_root->AddRecentDatabase(earlier);
    const std::string database = (m_folder / "Scans.mdb").string();
    std::string listed;
    testing::AnswerModal<CSaveImageDialog>(
        [&](CSaveImageDialog& dialog) {
            // The file dialog comes up while "New MDB" is handled, above the save dialog.
            auto* timer = new QTimer(qApp);
            // Polls until the file dialog is the active modal widget. Until then the cast gives
            // null, and the next tick tries again.
            QObject::connect(timer, &QTimer::timeout, [&, timer] {
                auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (files == nullptr)
                    return;
                // The timer is given up before the dialog is accepted, so that the dialog is
                // answered once.
                timer->deleteLater();
                files->findChild<QLineEdit*>("fileNameEdit")
                    ->setText(QString::fromStdString(database));
                // QFileDialog declares accept as protected, while QDialog has it public. Calling
                // through the base class still runs the file dialog's own version.
                static_cast<QDialog*>(files)->accept();
            });
            // Started before the command below, which returns only after the file dialog has been
            // answered.
            timer->start(50);
            dialog.OnCmdMsg(kSaveNewDatabase, 0, nullptr);
            // Read after "New MDB" is done and before the dialog closes. If the list is not found,
            // listed stays empty and the comparison with the path fails.
            if (auto* list = qobject_cast<QListWidget*>(
                    platform::findControl(&dialog, int(kSaveDatabaseList))))
                listed = list->currentItem() ? list->currentItem()->text().toStdString() : "";
            dialog.SetItemText(kSaveNameEdit, "Scanned cells");
            dialog.OnCmdMsg(kIdOk, 0, nullptr);
        },
        m_unexpected);
    // Opens the save dialog and returns once the answer arranged above has closed it; -1 is
    // automation's true.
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
    // Without an active document there is no opened window to test; the null then ends the test at
    // the check below.
    CDatabaseFrameWindow* opened =
        Databases().ActiveDocument() ? DatabaseWindows().back() : nullptr;
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->Document().GetRecordCount(), 1);

    // "Load" in its tool bar opens the recording as a document of the session.
    QRect load;
    CKyrToolbarControl& strip = opened->ToolBar()->Strip();
    // The button is found by its command and clicked at its centre, in the strip's own
    // coordinates, so the test does not depend on the layout of the bar.
    ASSERT_TRUE(strip.GetButtonRectById(DatabaseCommand::kLoad, load));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, load.center());
    ASSERT_TRUE(platform::uiQueue().runUntil(
        [&] {
            QApplication::processEvents();
            return Recordings().size() == 2;
        },
        kServerWaitMs));
    // The first of the two is the scanned document, the last the one just loaded. Its existence
    // does not mean that loading has ended, hence the wait before its title is read.
    CRecordingDocument& loaded = *Recordings().back();
    ASSERT_TRUE(Ended(loaded));
    // The title is the name typed into the save dialog, so it has gone into the record and come
    // back.
    EXPECT_EQ(loaded.GetTitle(), "Scanned cells");

    EXPECT_EQ(platform::call<IOstra::CloseAllDatabaseWindows>(m_session).valueOr(0), -1);
    // Lets Qt finish closing the windows before they are counted.
    QApplication::processEvents();
    EXPECT_TRUE(DatabaseWindows().empty());
    EXPECT_TRUE(Databases().Documents().empty());
}

// Six scans of the offline instrument in a database's list: the header's frames, the grid, the
// current row's dotted frames and a selected row, with the scans' own acquisition texts.
TEST_F(DatabaseWindowsOnScan, SixScansShowInTheListWithTheirAcquisitionTexts) {
    using test_support::Put;
    Put(m_recording.get(), "ScanMode", Variant("Plane"));
    Put(m_recording.get(), "SamplesPerLine", Variant(32));
    Put(m_recording.get(), "LinesPerPlane", Variant(32));
    ASSERT_NO_FATAL_FAILURE(test_support::AddScanTrack(*m_recording));
    const std::string database = (m_folder / "Six.mdb").string();
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(platform::call<IOstra::StartScan>(m_session).ok());
        ASSERT_TRUE(platform::uiQueue().runUntil(
            [&] {
                return !platform::call<IOstra::IsScanning>(m_session).valueOr(0) &&
                       !m_recording->IsHardwareScanning();
            },
            kServerWaitMs));
        CRecordingDocument& scanned = *Recordings().back();
        // Saves through the session's commands, without a dialog; a positive result is the
        // record's ID. The save is waited for before the next scan starts.
        ASSERT_GT(m_root->GetSessionCommands()->SaveToDatabase(scanned, database,
                                                               "Scan " + std::to_string(i)),
                  0);
        ASSERT_TRUE(Ended(scanned));
    }
    ASSERT_EQ(platform::call<IOstra::OpenDatabase>(m_session, database).valueOr(0), -1);
    ASSERT_EQ(DatabaseWindows().size(), 1u);
    CDatabaseFrameWindow& window = *DatabaseWindows().front();
    QRect table;
    CKyrToolbarControl& strip = window.ToolBar()->Strip();
    ASSERT_TRUE(strip.GetButtonRectById(DatabaseCommand::kTable, table));
    // The list is shown only after the table button is pressed, so its visibility is waited for
    // before anything is measured or clicked.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, table.center());
    CDataBaseListView& list = *window.ListView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); }, 20000));
    const CDatabaseListTable& rows = list.Table();
    ASSERT_EQ(rows.DataRowCount(), 6);
    // The column comes first, then the row, with the header as row 0. Data rows therefore run from
    // 1 to 6 in the order of saving, and row 6 holds "Scan 6".
    EXPECT_STREQ(rows.GetCell(0, 6), "Scan 6");
    EXPECT_STREQ(rows.GetCell(4, 1), "Plane") << "the scan mode from the recording information";
    ASSERT_NE(rows.GetCell(5, 1), nullptr) << "the pixel depth";
    // The second row is made current, the fifth selected as well.
    const int top = rows.HeaderHeight();
    const int rowHeight = rows.RowHeight();
    // Data row n starts at top + (n - 1) * rowHeight: one height below the header is the second
    // row, four heights the fifth. The 2 puts the click just inside the row.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(10, top + rowHeight + 2));
    QTest::mouseClick(&list, Qt::LeftButton, Qt::ControlModifier,
                      QPoint(10, top + 4 * rowHeight + 2));
    // The document counts from 0, so the fifth row is 4. The Ctrl click makes it current and
    // leaves the second row selected.
    EXPECT_EQ(window.Document().GetCurrentIndex(), 4);
    const QImage shot = list.grab().toImage();
    if (const char* keep = std::getenv("KYR_KEEP_SCREENSHOTS"))
        shot.save(QString(keep) + "/database_six_scans.png");

    const int width = rows.Descriptor(0).width;
    const QRgb light = platform::GetSysColor(platform::SysColor::BtnHighlight).rgb();
    const QRgb dark = platform::GetSysColor(platform::SysColor::BtnShadow).rgb();
    // The header cell's first pixel is light and its last, at the lower right corner, dark.
    EXPECT_EQ(shot.pixel(0, 0), light) << "the header cells stand raised";
    EXPECT_EQ(shot.pixel(width - 1, top - 1), dark);
    // Two grid lines around the third row, which is neither selected nor current: the column's
    // right edge, then the row's bottom line one pixel above the fourth row.
    EXPECT_EQ(shot.pixel(width - 1, top + 2 * rowHeight + 3), qRgb(127, 127, 127));
    EXPECT_EQ(shot.pixel(3, top + 3 * rowHeight - 1), qRgb(127, 127, 127));
    const QRgb highlight =
        QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb();
    // Taken 4 pixels from the column's right edge, to the left of the grid line. The second row is
    // highlighted although the fifth is current, while the third has the plain white ground.
    EXPECT_EQ(shot.pixel(width - 4, top + 1 * rowHeight + 5), highlight) << "the second row";
    EXPECT_EQ(shot.pixel(width - 4, top + 2 * rowHeight + 5), qRgb(255, 255, 255));
    int dotted = 0; // the current (fifth) row's frame along its top
    for (int x = 1; x < width - 2; ++x)
        dotted += qGray(shot.pixel(x, top + 4 * rowHeight)) < 60 ? 1 : 0;
    // A dotted line leaves gaps, so not every pixel can be dark. Asking for more than a quarter of
    // the width allows for them and still fails when no frame is drawn.
    EXPECT_GT(dotted, width / 4);

    EXPECT_EQ(platform::call<IOstra::CloseAllDatabaseWindows>(m_session).valueOr(0), -1);
}

} // namespace
} // namespace ostra
