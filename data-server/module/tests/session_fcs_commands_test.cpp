// The session commands of correlation documents: FcsEvaluate opens quoted files in the
// background, a save with a given path writes the binary form, and an export asks before it
// replaces a file, once when the answer is "Yes to &All".
#include <data-server/module/session_commands.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/files/fcs_data_file.h>
#include <data-server/correlation/files/jcamp_file.h>
#include <data-server/correlation/files/tests/fcs_file_test_support.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ostra {
namespace {

// The answer for the Yes to &All button. It reaches the question through answerNext, so it has to
// be the id that the export compares with.
constexpr int kIdYesToAll = 10000;

class SessionFcsCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Done before the root is made, so that the test's thread is already the user-interface
        // thread for whatever the session posts.
        platform::uiQueue().attachToCurrentThread();
        SessionServices services;
        services.makeSessionCommands = [this](COstraSessionRoot& root) {
            auto made = std::make_unique<CSessionCommands>(root, nullptr);
            commands = made.get();
            return made;
        };
        COstraSessionRoot::SetServices(std::move(services));
        root = platform::makeCom<COstraSessionRoot>();
        ASSERT_TRUE(root->CreateTemplates(false));
        // Asking for the commands runs the factory above at the latest here, so commands is set
        // before a test uses it.
        ASSERT_NE(root->GetSessionCommands(), nullptr);
        // The process id keeps runs side by side apart. A folder left by an earlier process with
        // the same id is removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("session_fcs_commands_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        root.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
        std::filesystem::remove_all(folder);
    }
    std::string path(const char* name) const { return (folder / name).string(); }
    // Serves the application until the document's jobs have ended.
    bool settle(CFcsDocument& document) {
        // The answer is false when a job still runs after the time limit.
        return app.host.queue.runUntil([&] { return !document.GetCurrentOperation(true); }, 20000);
    }
    // Read as bytes, because the tests look at a zero byte and at CR LF line ends. A file that
    // cannot be opened gives an empty text.
    static std::string contentOf(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing::RegisteredFakeHost app;
    platform::ComPtr<COstraSessionRoot> root;
    CSessionCommands* commands = nullptr;
    std::filesystem::path folder;
};

TEST_F(SessionFcsCommands, FcsEvaluateOpensThreeQuotedFilesInTheBackground) {
    auto curve = testing::FilledContainer(testing::Shape{});
    std::string names;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        ASSERT_TRUE(WriteJcampFile(*curve, 0, 0, path(name)));
        names += "\"" + path(name) + "\" ";
    }
    const platform::ComPtr<platform::IDispatch> session(root.get());
    // The call returns its document before the files need to be read, so the title is checked at
    // once but the data only after settle.
    auto result = platform::callByName(session, "FcsEvaluate", names);
    ASSERT_TRUE(result.ok());
    auto document = result->toDispatch();
    ASSERT_TRUE(document.ok() && *document);
    ASSERT_EQ(root->GetFcsDocTemplate()->GetDocuments().size(), 1u);
    CFcsDocument& opened = *root->GetFcsDocTemplate()->GetDocuments()[0];
    EXPECT_EQ(opened.GetTitle(), "Imported file(s)");
    ASSERT_TRUE(settle(opened));
    std::vector<double> values, times;
    // One document took the three files, with one data set for each.
    for (std::int32_t set = 0; set < 3; ++set)
        EXPECT_EQ(
            opened.GetDataContainer()->GetDataSet(set)->GetCorrelation(0, 0, 0, 0, values, times),
            2);
    EXPECT_TRUE(app.host.boxes().empty());
}

TEST_F(SessionFcsCommands, SavingAndExportingRunAsJobsOfTheDocument) {
    CFcsDocument* document = root->NewFcsDocument();
    CFcsDataContainer& container = *document->GetDataContainer();
    ASSERT_TRUE(container.AddDataSet(1, 1, 2, 1, 1));
    ASSERT_TRUE(container.AllocateBuffers(0, 2, 2, 0, 0));
    const double lags[] = {1e-6, 2e-6}, g[] = {1.5, 1.25};
    for (std::int32_t r = 0; r < 2; ++r) {
        container.SetCorrelationArray(0, 0, 0, r, 0, lags, g, 2);
        container.SetCorrelationDataState(0, 0, 0, r, 0, 2);
    }
    container.SetMeasureTask(0, "Probe");

    // A path from a client: the binary form, without the dialog.
    ASSERT_TRUE(commands->SaveFcsDocument(*document, path("Probe.fcs")));
    ASSERT_TRUE(settle(*document));
    const std::string saved = contentOf(path("Probe.fcs"));
    // Guards the access to byte 56 below.
    ASSERT_GT(saved.size(), 57u);
    EXPECT_TRUE(HasFcsFileHeader(saved));
    EXPECT_EQ(saved[56], '\0');
    // This refusal shows a box. It is the first of the two texts counted after the export, which
    // is why the question is looked for at index 1.
    EXPECT_FALSE(commands->SaveFcsDocument(*document, "")) << "no Save dialog here";

    // Export: the dialog sees the proposal (after the save, the document's path with ".fcs");
    // of three curves two files exist already.
    std::string proposed;
    // Takes the part of the export dialog: it notes the proposed name and chooses run.txt, from
    // which the names run000.txt to run002.txt are made. It refers to proposed, which therefore
    // has to outlive the call of Export.
    commands->SetFcsExportDialog([&](CFcsDocument&, const std::string& name) {
        proposed = name;
        return std::optional<CSessionCommands::FcsExportChoice>({path("run.txt"), false, false});
    });
    std::ofstream(path("run000.txt")) << "old";
    std::ofstream(path("run001.txt")) << "old";
    // One answer is queued for two existing files. The count of two texts below shows that
    // run001.txt was replaced without a second question.
    app.host.answerNext(kIdYesToAll);
    ASSERT_TRUE(document->Export());
    ASSERT_TRUE(settle(*document));
    EXPECT_EQ(proposed, path("Probe.fcs") + ".fcs") << "the saved document's path, extended";
    ASSERT_EQ(app.host.texts().size(), 2u) << "the internal error above and one question";
    EXPECT_NE(app.host.texts()[1].find("The file already exists!"), std::string::npos);
    // rfind with start 0 matches at the beginning only, so this reads as "starts with". The old
    // text is gone from the first two files and the third is new.
    for (const char* name : {"run000.txt", "run001.txt", "run002.txt"})
        EXPECT_EQ(contentOf(path(name)).rfind("##TITLE=\r\n", 0), 0u) << name;
}

} // namespace
} // namespace ostra
