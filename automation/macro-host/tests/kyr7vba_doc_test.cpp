// A macro project document: what a save stamps into its header, how paths and titles follow the
// file, that a failed save loses nothing, the events its document module receives, and how it
// answers its own code.
#include "project_fixture.h"

#include <platform/automation/dispatch_client.h>
#include <platform/base/paths.h>
#include <platform/macro/project_storage.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::ReadBytes;
using test_support::WriteBytes;

class ProjectDocumentTest : public test_support::ProjectTest {
protected:
    ComPtr<CKyr7VbaDoc> NewProject() {
        std::int16_t success = 0;
        auto document = app->NewProjectDocument(success);
        EXPECT_EQ(success, 1);
        return document;
    }
    ComPtr<CKyr7VbaDoc> Open(std::string_view path) {
        std::int16_t success = 0;
        return app->LoadProjectDocument(path, success);
    }
};

TEST_F(ProjectDocumentTest, ASavedNewProjectIsRevisionOneWithItsCreationAndItsSave) {
    app->Stamps().userName = "Twenty Characters Ab";
    auto document = NewProject();
    const std::string created = document->Header().Created();
    EXPECT_FALSE(created.empty());
    EXPECT_EQ(document->Header().Author(), "Twenty Characters A") << "19 of 20 characters";
    EXPECT_EQ(document->Header().Revision(), 0);

    clock.advance(3 * 24 * 3600 * 1000);
    app->Stamps().userName = "saver";
    ASSERT_TRUE(document->OnSaveDocument(PathOf("Scans")));

    const std::string bytes = ReadBytes(folder.path() / "Scans.kvb");
    auto content = ParseProjectFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(content) << content.error().message;
    EXPECT_EQ(content->header.Revision(), 1);
    EXPECT_EQ(content->header.Version(), 2);
    EXPECT_EQ(content->header.Author(), "Twenty Characters A");
    EXPECT_EQ(bytes.substr(11, 20), "Twenty Characters A" + std::string(1, '\0'));
    EXPECT_EQ(content->header.Created(), created);
    EXPECT_EQ(content->header.ModifiedAuthor(), "saver");
    EXPECT_FALSE(content->header.Modified().empty());
    EXPECT_NE(content->header.Modified(), created) << "three days later";
    EXPECT_EQ(content->project.name, "Scans");
    EXPECT_EQ(document->Header().Revision(), 1) << "the document holds what it wrote";
}

TEST_F(ProjectDocumentTest, AnOlderFileOpensAndIsSavedAsVersionTwoKeepingItsReservedText) {
    const std::string path = SavedProject("Old");
    std::string bytes = ReadBytes(path);
    const std::string project = bytes.substr(2051);
    bytes = bytes.substr(0, 2051);
    bytes[7] = 1; // version 1, followed by 8 bytes
    std::memcpy(bytes.data() + 81, "reserved words\0", 15);
    WriteBytes(path, bytes + "12345678" + project);

    auto document = Open(path);
    ASSERT_TRUE(document) << testing::PrintToString(ui.Texts());
    EXPECT_EQ(document->Header().Version(), 1);
    EXPECT_TRUE(document->Project().macroExists("Main"));
    ASSERT_TRUE(document->SaveProject());

    const std::string saved = ReadBytes(path);
    EXPECT_EQ(saved.substr(7, 4), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(saved.substr(81, 100), bytes.substr(81, 100)) << "the reserved text unchanged";
    EXPECT_EQ(saved.substr(2051, 4), "KMPJ") << "without the 8 bytes";
    EXPECT_EQ(saved.size(), 2051 + project.size());
}

TEST_F(ProjectDocumentTest, FilesOfAnotherVersionOrFormatAreRefusedAndHostileOnesNameTheOffset) {
    const std::string path = SavedProject("P");
    const std::string good = ReadBytes(path);
    std::string newer = good;
    newer[7] = 3;
    std::string hostile = good;
    hostile[2051 + 8] = '\x7F'; // the project name's length
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {newer, "Unexpected file format!"},
        {good.substr(0, 2000), "Unexpected file format!"},
        {hostile,
         "Error - file '" + path + "' failed to read.\nMalformed macro project at offset 2059"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        WriteBytes(path, c.bytes);
        ui.boxes.clear();
        EXPECT_FALSE(Open(path));
        EXPECT_EQ(app->DocTemplate().Count(), 0) << "nothing stays open";
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text.substr(0, c.shown.size()), c.shown);
    }
    ui.boxes.clear();
    EXPECT_FALSE(Open(PathOf("missing")));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(
        ui.boxes[0].text.rfind("Error - file '" + PathOf("missing.kvb") + "' failed to read.", 0),
        0u)
        << ui.boxes[0].text;
}

TEST_F(ProjectDocumentTest, PathsGainTheExtensionOnceAndTitlesFollowTheFile) {
    std::filesystem::create_directories(folder.path() / "a");
    const std::string saved = SavedProject("a/P");
    ASSERT_EQ(saved, PathOf("a/P.kvb"));
    const struct {
        std::string given;
        std::string path;
    } cases[] = {
        {PathOf("a/P"), PathOf("a/P.kvb")},
        {PathOf("a/P.KVB"), PathOf("a/P.KVB")},
        {PathOf("a/../a/P"), PathOf("a/P.kvb")},
    };
    std::filesystem::copy_file(folder.path() / "a/P.kvb", folder.path() / "a/P.KVB");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        auto document = Open(c.given);
        ASSERT_TRUE(document) << testing::PrintToString(ui.Texts());
        EXPECT_EQ(document->GetPathName(), c.path);
        EXPECT_EQ(document->GetTitle(), "P");
        app->CloseProject(document);
    }
}

TEST_F(ProjectDocumentTest, SavingAsNamesTitleProjectAndProjectFolderAfterTheFile) {
    auto document = NewProject();
    std::filesystem::create_directories(folder.path() / "p");
    ui.savePaths.push_back(PathOf("p/Macros.kvb"));
    ASSERT_TRUE(document->SaveProjectAs());
    EXPECT_EQ(document->GetTitle(), "Macros");
    EXPECT_EQ(document->Project().name(), "Macros");
    EXPECT_EQ(app->HostSettings()->GetProjectFilePath(), PathOf("p"));
    EXPECT_EQ(document->GetPathName(), PathOf("p/Macros.kvb"));
    EXPECT_FALSE(document->IsModified());

    // A file name that is no identifier titles the document; the project keeps its name.
    ui.savePaths.push_back(PathOf("p/my macros.kvb"));
    ASSERT_TRUE(document->SaveProjectAs());
    EXPECT_EQ(ui.prompts.back(), PathOf("p/Macros.kvb")) << "preset with the document's path";
    EXPECT_EQ(document->GetTitle(), "my macros");
    EXPECT_EQ(document->Project().name(), "Macros");
}

TEST_F(ProjectDocumentTest, AFailedSaveKeepsTheOldFileAndChangesNothing) {
    std::filesystem::create_directories(folder.path() / "ro");
    const std::string path = SavedProject("ro/Kept", "old");
    const std::string before = ReadBytes(path);
    app->HostSettings()->SetProjectFilePath("/elsewhere");

    // Each way to fail, where it can happen here: root writes into read-only folders.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* cause;
        std::function<void()> fail;
        std::function<void()> undo;
        bool possible;
    } causes[] = {
        {"read-only folder",
         [&] {
             std::filesystem::permissions(folder.path() / "ro",
                                          std::filesystem::perms::owner_read |
                                              std::filesystem::perms::owner_exec);
         },
         [&] {
             std::filesystem::permissions(folder.path() / "ro", std::filesystem::perms::owner_all);
         },
         !root},
        {"file size limit",
         [] {
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small{1000, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &small);
         },
         [] {
             rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &unlimited);
             std::signal(SIGXFSZ, SIG_DFL);
         },
         true},
    };
    for (const auto& c : causes) {
        if (!c.possible)
            continue;
        SCOPED_TRACE(c.cause);
        auto document = Open(path);
        ASSERT_TRUE(document);
        ASSERT_TRUE(document->Project().addModule("Module2", "Sub Newer()\nEnd Sub\n"));
        document->SetModifiedFlag(true);
        ui.boxes.clear();
        c.fail();
        const bool saved = document->SaveProject();
        c.undo();
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadBytes(path), before) << "byte for byte";
        EXPECT_EQ(document->Header().Revision(), 1) << "not counted";
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(app->HostSettings()->GetProjectFilePath(), "/elsewhere");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text.rfind("Error - file '" + path + "' failed to write.", 0), 0u);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "ro"))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"Kept.kvb"}) << "no temporary file left";
        app->CloseProject(document);
    }
}

TEST_F(ProjectDocumentTest, TheDocumentModuleHearsOpenAndCloseAndSeesItsDocument) {
    auto document = NewProject();
    SetDocumentModule(*document, "Private Sub Kyr7VbaDocFile_Open()\n"
                                 "    Debug.Print \"open \" & Kyr7VbaDocFile.Revision\n"
                                 "End Sub\n"
                                 "Private Sub Kyr7VbaDocFile_Close()\n"
                                 "    Dim d As Kyr7VbaDoc\n"
                                 "    Set d = Kyr7VbaDocFile\n"
                                 "    Debug.Print \"close \" & d.Author\n"
                                 "End Sub\n");
    const std::string path = PathOf("Events.kvb");
    ASSERT_TRUE(document->OnSaveDocument(path));
    EXPECT_TRUE(host.printed.empty()) << "a new project and a save fire nothing";
    app->CloseProject(document);
    EXPECT_EQ(host.output(), "close tester");

    host.printed.clear();
    auto opened = Open(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(host.output(), "open 1");
    EXPECT_EQ(app->UnloadProject(path), 1);
    EXPECT_EQ(host.output(), "open 1|close tester");
    EXPECT_TRUE(opened->IsClosed());
    EXPECT_EQ(app->DocTemplate().Count(), 0);
}

TEST_F(ProjectDocumentTest, AnErrorInAnEventProcedureIsShown) {
    auto document = NewProject();
    SetDocumentModule(*document, "Private Sub Kyr7VbaDocFile_Close()\n    x = 1 / 0\nEnd Sub\n");
    app->CloseProject(document);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind("Run-time error '11'", 0), 0u) << ui.boxes[0].text;
}

TEST_F(ProjectDocumentTest, ItsPropertiesAnswerFromTheHeaderAndRefuseWrites) {
    auto document = NewProject();
    ASSERT_TRUE(document->OnSaveDocument(PathOf("Props")));
    const ComPtr<IDispatch> object(document);
    const auto text = [&](const char* name) {
        return platform::callByName(object, name)->toString().valueOr("?");
    };
    EXPECT_EQ(text("Version"), "2");
    EXPECT_EQ(text("revision"), "1") << "names in any case";
    EXPECT_EQ(text("Author"), "tester");
    EXPECT_EQ(text("ModifiedAuthor"), "tester");
    EXPECT_EQ(text("Created"), document->Header().Created());
    EXPECT_EQ(text("Modified"), document->Header().Modified());
    for (const platform::MemberInfo* row : IKyr7VbaDoc::kRows) {
        const auto put = platform::putProperty(object, row->id, platform::Variant(std::int32_t{3}));
        ASSERT_FALSE(put.ok()) << row->name;
        EXPECT_EQ(put.code(), kSetNotSupported) << row->name;
    }
    EXPECT_EQ(document->Header().Revision(), 1);
}

} // namespace
} // namespace kyr7vba
