// Logging out of a session of the loaded data server while a job that asked for it still runs:
// "Remaining Operations..." shows the job's progress and closes when the job ends.
#include <data-server/module/data_server_app.h>
#include <data-server/module/message_dialog_host.h>
#include <data-server/session/session_root.h>
#include <data-server/ui/pending_operations_dialog.h>

#include <data-server/core/string_table.h>
#include <data-server/core/tests/fake_pending_job.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace ostra {
namespace {

using testing::FakePendingJob;

TEST(RemainingOperationsAtLogout, TheDialogShowsTheJobUntilItEnds) {
    platform::uiQueue().attachToCurrentThread();
    std::string folder = (std::filesystem::temp_directory_path() / "ostralogout-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(folder.data()));
    ::setenv("KYR_REGISTRY_DIR", folder.c_str(), 1);
    platform::setNonInteractive(false);

    CDataServerApp app;
    CMessageDialogHost host;
    ASSERT_TRUE(app.InitInstance(&host));
    auto root = platform::makeCom<COstraSessionRoot>();
    std::atomic<int> deleted{0};
    auto* job = new FakePendingJob(FakePendingJob::Stopping::Honours, deleted, true);
    job->m_messageId = StringId::kOperationScanning;
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(root->GetPendingOperations().AddOperation(job));
    job->Release();

    std::string caption, message;
    QTimer::singleShot(kRemainingOperationsPollMs + 50, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            caption = dialog->windowTitle().toStdString();
            auto* text =
                qobject_cast<QLabel*>(platform::findControl(dialog, int(kRemainingOperationText)));
            message = text ? text->text().toStdString() : "";
        }
        job->letGo = true;
    });
    EXPECT_EQ(root->Logout(), -1);
    EXPECT_EQ(caption, "Remaining Operations...");
    EXPECT_EQ(message, "Scanning");
    EXPECT_TRUE(testing::eventually([&] { return deleted.load() == 1; }));

    root.reset();
    app.ExitInstance();
    platform::uiQueue().processPending();
    ::unsetenv("KYR_REGISTRY_DIR");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace ostra
