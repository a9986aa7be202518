// An exception raised inside a file command ends the command as a failure the client sees as
// such: a data-server error shows its own message, any other is reported as low memory, and
// nothing the command began stays behind (no new document, no record, no running job).
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <data-server/core/error_code.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/string_table.h>
#include <data-server/files/conversion/tests/job_without_thread.h>
#include <data-server/files/formats/table/image_file_format.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace ostra {
namespace {

class FileCommandsExceptionsTest : public testing::SessionFileCommandsFixture {
protected:
    // Makes every way a command can be entered raise `raise`: its jobs' start and the dialogs
    // and window capture it asks.
    void RaiseEverywhere(const std::function<void()>& raise) {
        Commands().SetJobMaker([raise] { return new testing::JobRaisingAtStart(raise); });
        Commands().SetSaveDialog([raise](CRecordingDocument&, bool) {
            raise();
            return std::optional<CSessionCommands::SaveTarget>();
        });
        Commands().SetExportDialog(
            [raise](CRecordingDocument&, const ExportSettings&, const ExportDialogInput&) {
                raise();
                return std::optional<ExportSettings>();
            });
        Commands().SetImportDialog([raise] {
            raise();
            return std::optional<ExportSettings>();
        });
        Commands().SetWindowCapture([raise](CRecordingDocument&) {
            raise();
            return std::shared_ptr<IExportBitmapSource>();
        });
    }
    std::string LastMessage() {
        m_app.host.queue.processPending();
        return Messages().empty() ? std::string() : Messages().back();
    }
};

TEST_F(FileCommandsExceptionsTest, ACommandThatRaisesFailsWithItsReportAndLeavesNothing) {
    const std::string database = PathOf("images.mdb");
    const std::int32_t stored = StoreRecording(database, "Cells");
    const auto client = PatternDocument();
    CRecordingDocument& document = *Documents().back();
    dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments()).ActivateDocument(document);
    // The save goes to its dialog: no database check first, no automatic naming.
    Options().SetLong(OptionId::UseAutoSave, 1);

    struct Raised {
        const char* kind;
        std::function<void()> raise;
        std::string message;
    };
    const Raised raised[] = {
        {"data-server error",
         [] {
             throw CUserInputError(ErrorCode::kBoxOk | ErrorCode::kUserInput |
                                   StringId::kInvalidImportParameter);
         },
         "Invalid Parameter for file Import"},
        {"other exception", [] { throw std::runtime_error("broken"); }, "System is low on memory."},
    };
    struct Command {
        const char* name;
        std::function<bool()> failed; // true when the command gave its failure result
    };
    const Command commands[] = {
        {"OpenRecording", [&] { return m_root->OpenRecording(database, stored) == nullptr; }},
        {"ImportRecording", [&] { return m_root->ImportRecording("") == nullptr; }},
        {"SaveRecording", [&] { return m_root->SaveRecording() == 0; }},
        {"ExportRecording", [&] { return m_root->ExportRecording() == 0; }},
        {"SaveToDatabase",
         [&] {
             const auto id =
                 platform::call<IRecordingDocument::SaveToDatabase>(client, database, "Copy");
             return id.ok() && *id == 0;
         }},
        {"Export",
         [&] {
             const auto started = platform::call<IRecordingDocument::Export>(
                 client, eExportTiff, PathOf("window.tif"), 0, -1, 0, 0, 0, 0, 1, 2);
             return started.ok() && *started == 0;
         }},
    };
    for (const Raised& r : raised) {
        RaiseEverywhere(r.raise);
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(c.name) + ", " + r.kind);
            const std::size_t documents = Documents().size();
            EXPECT_TRUE(c.failed());
            EXPECT_EQ(LastMessage(), r.message);
            EXPECT_EQ(Documents().size(), documents);
            EXPECT_FALSE(document.IsOperationRunning());
        }
    }
    EXPECT_EQ(document.GetAcquisitionParameters()->m_idRecording, 0);
    Commands().SetJobMaker({});
    EXPECT_EQ(m_root->OpenRecording(database, stored + 1), nullptr) << "no record was written";
    EXPECT_FALSE(std::filesystem::exists(PathOf("window.tif")));
}

} // namespace
} // namespace ostra
