// Logging out of a session of the loaded data server while a job that asked for it still runs:
// "Remaining Operations..." shows the job's progress and closes when the job ends.
#include "loaded_data_server.h"

#include <data-server/session/session_root.h>
#include <data-server/ui/pending_operations_dialog.h>

#include <data-server/core/string_table.h>
#include <data-server/core/tests/fake_pending_job.h>

#include <platform/ui/control_id.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace ostra {
namespace {

using testing::FakePendingJob;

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
}

} // namespace
} // namespace ostra
