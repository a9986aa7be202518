// "Copying...": the text shown, closing with OK when the copy is complete, Cancel, which stops
// the copy and leaves no destination file, also without a person at the screen, and the report
// of a copy thread that cannot start.
#include <data-server/files/transfer/ui/file_copy_dialog.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/files/transfer/file_copy_job.h>
#include <data-server/ui/tests/toolkit_fixture.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <QTimer>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

namespace ostra {
namespace {

namespace fs = std::filesystem;

// A copy that takes a while: every block waits up to 50 ms for a stop.
class SlowCopyJob : public CFileCopyJob {
public:
    using CFileCopyJob::CFileCopyJob;
    // Only a check that would return at once is stretched to 50 ms; other waits pass unchanged.
    // With a check per block, the fixture's eight blocks take up to about 400 ms, long enough for
    // timers at 20 and 120 ms to fire during the copy. A stop request still ends the wait early.
    bool WaitForStopRequest(std::int64_t milliseconds) override {
        return CFileCopyJob::WaitForStopRequest(milliseconds == 0 ? 50 : milliseconds);
    }
};

// A copy whose thread cannot be made.
class UnstartableCopyJob : public CFileCopyJob {
public:
    using CFileCopyJob::CFileCopyJob;
    bool Create() override {
        // EAGAIN is what the system gives when no further thread can be made, so code that reads
        // errno after the failure finds a fitting cause.
        errno = EAGAIN;
        return false;
    }
};

// Gives each test a source of eight blocks and a target path that does not exist yet, with real
// modal runs as the starting state.
class FileCopyDialogTest : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        platform::setNonInteractive(false); // real modal runs, driven from timers
        std::ofstream(m_source, std::ios::binary)
            << std::string(std::size_t(8 * CFileCopyJob::kBlockBytes), 'k');
    }

    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder.path()))
            names.push_back(entry.path().filename().string());
        // Left in directory order: the tests compare names only where a single file is expected,
        // and otherwise just the count.
        return names;
    }

    testing::TempFolder m_folder;
    const std::string m_source = testing::pathIn(m_folder, "source.kyr");
    const std::string m_target = testing::pathIn(m_folder, "copy.kyr");
};

TEST_F(FileCopyDialogTest, ShowsTheTextAndClosesWithOkWhenTheCopyIsComplete) {
    CFileCopyDialog dialog;
    std::string caption, text;
    // RunCopy blocks until the dialog closes, so the texts are read by a timer that fires inside
    // its modal loop. At 20 ms the slowed copy is still running and the dialog is open.
    QTimer::singleShot(20, &dialog, [&] {
        caption = dialog.windowTitle().toStdString();
        text = dialog.GetItemText(kFileCopyText).value_or("");
    });
    // RunCopy takes over the new job's reference, so the test does not release it.
    EXPECT_TRUE(dialog.RunCopy(new SlowCopyJob(m_source, m_target), "cells"));
    EXPECT_EQ(caption, "Copying...");
    EXPECT_EQ(text, "cells");
    EXPECT_EQ(fs::file_size(m_target), fs::file_size(m_source));
}

TEST_F(FileCopyDialogTest, CancelStopsTheCopyAndLeavesNoFile) {
    CFileCopyDialog dialog;
    // About 120 ms in, some blocks have normally been written, so there is a partial file to
    // remove. The command is sent as the Cancel button would send it.
    QTimer::singleShot(120, &dialog, [&] { dialog.OnCmdMsg(kIdCancel, 0, nullptr); });
    EXPECT_FALSE(dialog.RunCopy(new SlowCopyJob(m_source, m_target), "cells"));
    // Checked right after RunCopy returns: the partial file must be gone by then, not some time
    // later.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"source.kyr"});
}

// Without a person nobody presses Cancel: only a preset Cancel stops the copy.
TEST_F(FileCopyDialogTest, WithoutAPersonTheCopyRunsToItsEndUnlessCancelIsPreset) {
    const struct {
        std::optional<int> preset;
        bool copied;
    } cases[] = {{std::nullopt, true}, {int(kIdOk), true}, {int(kIdCancel), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset.value_or(0));
        platform::setNonInteractive(true);
        // Presets and the dialog log outlive a dialog, so each case clears both; otherwise an
        // earlier answer could be taken or the log would hold more than one entry.
        platform::clearPresets();
        platform::clearDialogLog();
        if (c.preset)
            platform::presetAnswer("Copying...", *c.preset);
        // The copy made by the previous case would otherwise still lie there and make the Cancel
        // case seem to have left a file.
        fs::remove(m_target);
        CFileCopyDialog dialog;
        EXPECT_EQ(dialog.RunCopy(new SlowCopyJob(m_source, m_target), "cells"), c.copied);
        EXPECT_EQ(fs::exists(m_target), c.copied);
        if (c.copied) {
            EXPECT_EQ(fs::file_size(m_target), fs::file_size(m_source));
        }
        // Source and copy, or the source alone.
        EXPECT_EQ(FolderNames().size(), c.copied ? 2u : 1u);
        const auto log = platform::dialogLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].caption, "Copying...");
        EXPECT_EQ(log[0].text, "cells");
        // With no preset the logged answer is OK too, the same as for a person who lets the copy
        // finish.
        EXPECT_EQ(log[0].answer, c.copied ? int(kIdOk) : int(kIdCancel));
    }
}

TEST_F(FileCopyDialogTest, ACopyThreadThatCannotStartIsReported) {
    // Registered before the dialog runs, so that the error report lands in this host's texts.
    testing::RegisteredFakeHost app;
    CFileCopyDialog dialog;
    EXPECT_FALSE(dialog.RunCopy(new UnstartableCopyJob(m_source, m_target), "cells"));
    // The copy never began, so no destination was created either.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"source.kyr"});
    const std::vector<std::string> texts = app.host.texts();
    ASSERT_EQ(texts.size(), 1u);
    // Only the first line is fixed here; what follows the line break is left open.
    EXPECT_EQ(texts[0].rfind("Unable to start the program thread for file copy.\n", 0), 0u)
        << texts[0];
}

TEST_F(FileCopyDialogTest, NoCopyWithoutBothPaths) {
    CFileCopyDialog dialog;
    // A null path is refused before a job is made, so nothing is started and no dialog opens.
    EXPECT_FALSE(dialog.CopyFile(nullptr, m_target.c_str(), "x"));
    EXPECT_FALSE(dialog.CopyFile(m_source.c_str(), nullptr, "x"));
    EXPECT_FALSE(fs::exists(m_target));
}

} // namespace
} // namespace ostra
