// Logging out of a session of the loaded data server while a job that asked for it still runs:
// "Remaining Operations..." shows the job's progress and closes when the job ends. A save whose
// document closes with the logout is such a job, and its images are written in the end.
#include "loaded_data_server.h"

#include <data-server/session/session_root.h>
#include <data-server/ui/pending_operations_dialog.h>

#include <data-server/core/string_table.h>
#include <data-server/core/tests/fake_pending_job.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/files/conversion/tests/held_job.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/recording_document_interface.h>
#include <data-server/module/session_commands.h>

#include <platform/automation/dispatch_client.h>

#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ostra {
namespace {

using testing::FakePendingJob;

// What "Remaining Operations..." shows once it has shown the job a while; then the job may end.
struct ShownDialog {
    std::string caption;
    std::string message;
};
void LookAtTheDialogThen(ShownDialog& shown, std::function<void()> endTheJob) {
    QTimer::singleShot(kRemainingOperationsPollMs + 50, [&shown, endTheJob] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown.caption = dialog->windowTitle().toStdString();
            auto* text =
                qobject_cast<QLabel*>(platform::findControl(dialog, int(kRemainingOperationText)));
            shown.message = text ? text->text().toStdString() : "";
        }
        endTheJob();
    });
}

TEST(RemainingOperationsAtLogout, TheDialogShowsTheJobUntilItEnds) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    auto root = platform::makeCom<COstraSessionRoot>();
    std::atomic<int> deleted{0};
    auto* job = new FakePendingJob(FakePendingJob::Stopping::Honours, deleted, true);
    job->m_messageId = StringId::kOperationScanning;
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(root->GetPendingOperations().AddOperation(job));
    job->Release();

    ShownDialog shown;
    LookAtTheDialogThen(shown, [job] { job->letGo = true; });
    EXPECT_EQ(root->Logout(), -1);
    EXPECT_EQ(shown.caption, "Remaining Operations...");
    EXPECT_EQ(shown.message, "Scanning");
    EXPECT_TRUE(testing::eventually([&] { return deleted.load() == 1; }));
}

TEST(RemainingOperationsAtLogout, ASaveIsShownUntilItEndsAndItsImagesAreWritten) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    testing::TempFolder folder;
    const std::string database = (folder.path() / "images.mdb").string();
    ASSERT_TRUE(CreateEmptyUserDatabase(database.c_str()));
    auto root = platform::makeCom<COstraSessionRoot>();
    const platform::ComPtr<platform::IDispatch> client(root);
    testing::HeldJob* held = nullptr;
    dynamic_cast<CSessionCommands&>(*root->GetSessionCommands())
        .SetJobMaker(testing::HeldJobMaker(held));
    const auto made =
        platform::call<IOstra::MakeNewImageDocument>(client, 64, 48, 3, 1, 1, 1, std::int16_t{0});
    ASSERT_TRUE(made.ok() && *made);
    const auto id = platform::call<IRecordingDocument::SaveToDatabase>(*made, database, "Cells");
    ASSERT_GT(id.valueOr(0), 0);
    ASSERT_NE(held, nullptr);

    ShownDialog shown;
    LookAtTheDialogThen(shown, [held] { held->letGo = true; });
    EXPECT_EQ(root->Logout(), -1);
    EXPECT_EQ(shown.caption, "Remaining Operations...");
    EXPECT_EQ(shown.message, "Saving Files");
    EXPECT_EQ(held->GetResult(), 1) << "it ended by itself";
    held->Release();
    // Its images are written (a failed open would show a box that nobody closes here).
    std::vector<std::filesystem::path> images;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        if (entry.path().extension() == ".kyr")
            images.push_back(entry.path());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(images[0]), 64u * 48 * 3);
}

} // namespace
} // namespace ostra
