// The file operation: opening grouped files into documents, saving in the background and an
// export whose overwrite question is answered once for all files.
#include <data-server/correlation/files/fcs_file_operation.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/correlation/files/fcs_data_file.h>
#include <data-server/correlation/files/jcamp_file.h>
#include <data-server/correlation/files/tests/fcs_file_test_support.h>
#include <data-server/correlation/model/fcs_doc_template.h>
#include <data-server/correlation/model/tests/fcs_document_test_support.h>

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace ostra {
namespace {

using testing::FilledContainer;
using testing::Shape;

constexpr int kIdYesToAll = 10000;

using QuietSession = testing::FakeFcsSession;

class FcsFileOperationTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::uiQueue().attachToCurrentThread();
        m_folder = std::filesystem::temp_directory_path() /
                   ("fcs_file_operation_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string path(const char* name) const { return (m_folder / name).string(); }
    void write(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // A JCAMP-DX file of a curve whose first lag is `lag` seconds.
    std::string jcampFile(const char* name, double lag) {
        auto container = FilledContainer(Shape{});
        const double lags[] = {lag, 2 * lag}, g[] = {1.5, 1.25};
        container->GetDataSet(0)->SetCorrelation(0, 0, 0, 0, g, lags, 2);
        const std::string file = path(name);
        EXPECT_TRUE(WriteJcampFile(*container, 0, 0, file));
        return file;
    }
    std::string fcsFile(const char* name) {
        auto container = FilledContainer(Shape{1, 1, 2, 1, 1});
        const std::string file = path(name);
        EXPECT_TRUE(WriteFcsFile(*container, file, false, FcsSaveFlags{}, nullptr));
        return file;
    }
    // Starts `prepare` on a new operation and serves the application until it finished.
    bool runToEnd(const std::function<bool(CFcsFileOperation&)>& prepare,
                  CFcsFileOperation** kept = nullptr) {
        auto* operation = new CFcsFileOperation();
        const bool started = prepare(*operation);
        if (started) {
            EXPECT_TRUE(m_app.host.queue.runUntil([&] { return operation->IsFinished(); }, 20000));
        }
        if (kept)
            *kept = operation;
        else
            operation->Release();
        return started;
    }
    static double firstLag(CFcsDocument& document, std::int32_t set) {
        std::vector<double> values, times;
        document.GetDataContainer()->GetDataSet(set)->GetCorrelation(0, 0, 0, 0, values, times);
        return times.empty() ? -1.0 : times[0];
    }

    testing::RegisteredFakeHost m_app;
    QuietSession m_session;
    CFcsDocTemplate m_documents{&m_session};
    std::filesystem::path m_folder;
};

TEST_F(FcsFileOperationTest, OpeningGroupsRunsOfJcampFilesAndGivesEachDataFileADocument) {
    const std::string j1 = jcampFile("a.txt", 1e-6), j2 = jcampFile("b.txt", 2e-6),
                      j3 = jcampFile("c.txt", 3e-6), fcs = fcsFile("d.fcs");
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> titles; // of the documents in the order made
        std::vector<std::size_t> sets;
    };
    const Case cases[] = {
        {"J, F, J", {j1, fcs, j2}, {"Imported file(s)", "d.fcs", "Imported file(s)"}, {1, 1, 1}},
        {"J, J, J", {j1, j2, j3}, {"Imported file(s)"}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string list;
        for (const std::string& file : c.files)
            list += "\"" + file + "\" ";
        CFcsFileOperation* operation = nullptr;
        ASSERT_TRUE(runToEnd([&](CFcsFileOperation& op) { return op.Open(list, m_documents); },
                             &operation));
        const std::vector<CFcsDocument*> documents = m_documents.GetDocuments();
        ASSERT_EQ(documents.size(), c.titles.size());
        EXPECT_EQ(operation->GetFirstDocument(), documents[0]);
        for (std::size_t d = 0; d < documents.size(); ++d) {
            EXPECT_EQ(documents[d]->GetTitle(), c.titles[d]);
            EXPECT_EQ(std::size_t(documents[d]->GetDataContainer()->GetNumberDataSets()),
                      c.sets[d]);
        }
        operation->Release();
        if (c.files[1] == j2) { // one run: the last file is data set 0
            EXPECT_DOUBLE_EQ(firstLag(*documents[0], 0), 3e-6);
        }
        m_documents.CloseAllDocuments();
    }
    m_app.host.queue.runFor(0);
    EXPECT_TRUE(m_app.host.boxes().empty());
}

TEST_F(FcsFileOperationTest, FilesThatAreNeitherAreNamedAndTheUserMayGoOn) {
    const std::string j1 = jcampFile("a.txt", 1e-6);
    const std::string foreign = path("notes.txt");
    write(foreign, "plain text");
    // A count-rate-only JCAMP-DX file is no correlation file.
    const std::string rates = path("rates.txt");
    write(rates, "##TITLE=\r\n##DATA TYPE=FCS Count Rates\r\n##XYPOINTS=(XY..XY)\r\n0, 1\r\n");

    m_app.host.answerNext(platform::IDNO);
    EXPECT_FALSE(runToEnd([&](CFcsFileOperation& op) {
        return op.Open("\"" + foreign + "\" \"" + rates + "\" \"" + j1 + "\"", m_documents);
    }));
    ASSERT_EQ(m_app.host.boxes().size(), 1u);
    EXPECT_EQ(m_app.host.boxes()[0].text, "Not a valid FCS data file: \"" + foreign + "\".\n" +
                                              "Not a valid FCS data file: \"" + rates + "\".\n" +
                                              "Continue ?");
    EXPECT_TRUE(m_documents.GetDocuments().empty()) << "No: nothing is made";

    EXPECT_FALSE(runToEnd([&](CFcsFileOperation& op) { return op.Open(foreign, m_documents); }));
    ASSERT_EQ(m_app.host.boxes().size(), 2u);
    EXPECT_EQ(m_app.host.boxes()[1].type & platform::MB_TYPEMASK, platform::MB_OK);
}

TEST_F(FcsFileOperationTest, AHostileDataFileEndsTheReadWithItsMessage) {
    std::string bytes =
        FormatFcsFile(*FilledContainer(Shape{}), "x", true, FcsSaveFlags{}, nullptr);
    bytes.replace(bytes.find("NumberPositions = 1"), 19, "NumberPositions = 1000000000");
    const std::string file = path("hostile.fcs");
    write(file, bytes);
    ASSERT_TRUE(runToEnd([&](CFcsFileOperation& op) { return op.Open(file, m_documents); }));
    ASSERT_TRUE(m_app.host.queue.runUntil([&] { return !m_app.host.boxes().empty(); }, 20000));
    EXPECT_EQ(m_app.host.boxes()[0].text, "\"" + file + "\"\nUnable to read from FCS-file.");
    ASSERT_EQ(m_documents.GetDocuments().size(), 1u);
    EXPECT_EQ(m_documents.GetDocuments()[0]->GetDataContainer()->GetNumberDataSets(), 0)
        << "nothing of the refused file was made";
}

TEST_F(FcsFileOperationTest, SavingWritesTheDocumentInTheBackground) {
    CFcsDocument* document = m_documents.CreateFcsDocument();
    ASSERT_TRUE(document->GetDataContainer()->AddDataSet(1, 1, 1, 1, 1));
    document->SetModifiedFlag(true);
    const std::string file = path("Probe.fcs");
    ASSERT_TRUE(runToEnd([&](CFcsFileOperation& op) {
        EXPECT_EQ(op.GetStatusTextId(), 0u);
        const bool started = op.PrepareSave(file, *document, true);
        EXPECT_EQ(op.GetStatusTextId(), CFcsOperation::kStatusSavingFiles);
        EXPECT_FALSE(op.IsBusy());
        return started;
    }));
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(HasFcsFileHeader(bytes));
    EXPECT_EQ(bytes.substr(56, 2), "\r\n");
    // Once the job has left the document's list, the document is named after its file and no
    // longer asks to be saved.
    EXPECT_EQ(document->GetCurrentOperation(true), nullptr);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetPathName(), file);
    EXPECT_EQ(document->GetTitle(), "Probe.fcs");
}

TEST_F(FcsFileOperationTest, AnExportOfTextsTheCodePageLacksSaysSoOnce) {
    CFcsDocument* document = m_documents.CreateFcsDocument();
    CFcsDataContainer& container = *document->GetDataContainer();
    testing::AddMeasuredRepeats(container, 2);
    container.SetMeasureTask(0, "Probe \xE2\x86\x92 2"); // an arrow: not in the code page
    container.SetMeasureSampleComment(0, "1 \xC2\xB5M");
    // Two repeats and their average: three files, one message.
    ASSERT_TRUE(runToEnd([&](CFcsFileOperation& op) {
        return op.PrepareExport(path("run.txt"), *document, false, false);
    }));
    m_app.host.queue.runFor(0);
    EXPECT_EQ(m_app.host.texts(),
              std::vector<std::string>{"\"" + path("run000.txt") +
                                       "\"\nSome texts hold characters that the file cannot "
                                       "store: it has \"?\" in their place.\n"
                                       "ExperimentGroup=Probe \xE2\x86\x92 2"});
    for (const char* name : {"run000.txt", "run001.txt", "run002.txt"}) {
        std::ifstream in(path(name), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_NE(bytes.find("ExperimentGroup=Probe ? 2\r\n"), std::string::npos) << name;
        EXPECT_NE(bytes.find("1 \xB5M\r\n"), std::string::npos) << name;
    }
}

TEST_F(FcsFileOperationTest, YesToAllAnswersTheOverwriteQuestionForTheRestOfTheExport) {
    CFcsDocument* document = m_documents.CreateFcsDocument();
    CFcsDataContainer& container = *document->GetDataContainer();
    testing::AddMeasuredRepeats(container, 3);
    // Three repeats and their average: four files, the first two there already.
    const std::string target = path("run.txt");
    write(path("run000.txt"), "old");
    write(path("run001.txt"), "old");
    m_app.host.answerNext(kIdYesToAll);
    ASSERT_TRUE(runToEnd(
        [&](CFcsFileOperation& op) { return op.PrepareExport(target, *document, false, false); }));
    ASSERT_EQ(m_app.host.boxes().size(), 1u) << "asked once";
    EXPECT_EQ(m_app.host.boxes()[0].text,
              "\"" + path("run000.txt") + "\"\nThe file already exists!\nOverwrite?");
    EXPECT_EQ(m_app.host.boxes()[0].type & 0xF, 15u);
    for (const char* name : {"run000.txt", "run001.txt", "run002.txt", "run003.txt"}) {
        std::ifstream in(path(name), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.rfind("##TITLE=\r\n", 0), 0u) << name;
        EXPECT_EQ(bytes.back(), '\0') << name;
    }
    std::ifstream average(path("run003.txt"));
    const std::string text((std::istreambuf_iterator<char>(average)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Repeat=0/3\r\n"), std::string::npos);

    // No to the question ends the export; the file stays.
    m_app.host.answerNext(platform::IDNO);
    ASSERT_TRUE(runToEnd(
        [&](CFcsFileOperation& op) { return op.PrepareExport(target, *document, false, false); }));
    EXPECT_EQ(m_app.host.boxes().size(), 2u);
    std::ifstream kept(path("run000.txt"));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>())
                  .rfind("##TITLE=", 0),
              0u);
}

} // namespace
} // namespace ostra
