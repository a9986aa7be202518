// A session for the file commands: its options, recent lists and answers in a test folder of
// its own, documents of a test pattern as a client makes them, image databases holding a
// stored recording, and a save dialog that stores where a test says.
#pragma once

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/database/image-database/recording_in_image_database.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/interface/recording_document_interface.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/options/options_store.h>
#include <data-server/recording/recording_document.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ostra::testing {

class SessionFileCommandsFixture : public FormatFolder {
protected:
    void SetUp() override {
        FormatFolder::SetUp();
        // The options, recent lists and answers of this test stay in its own folder.
        m_registry.emplace("KYR_REGISTRY_DIR", (m_folder / "registry").c_str());
        m_oldServices = COstraSessionRoot::Services();
        SessionServices services;
        InstallSessionCommands(services);
        COstraSessionRoot::SetServices(std::move(services));
        m_root = platform::makeCom<COstraSessionRoot>();
        ASSERT_TRUE(m_root->CreateTemplates(false)); // the recent-file lists
    }
    void TearDown() override {
        for (CRecordingDocument* document : Documents())
            ASSERT_TRUE(m_app.host.queue.runUntil([&] { return !document->IsOperationRunning(); },
                                                  platform::testing::kWaitDeadline.count()));
        m_root = nullptr;
        COstraSessionRoot::SetServices(std::move(m_oldServices));
        m_registry.reset();
        FormatFolder::TearDown();
    }
    std::vector<CRecordingDocument*> Documents() {
        auto* set = dynamic_cast<CSessionRecordingSet*>(m_root->GetSessionDocuments());
        return set ? set->GetDocuments() : std::vector<CRecordingDocument*>{};
    }
    CRecordingDocument& LoadedDocumentAt(std::size_t index) {
        CRecordingDocument& document = *Documents().at(index);
        EXPECT_TRUE(Finished(document));
        return document;
    }
    // The single document of the session once its job has ended.
    CRecordingDocument& LoadedDocument() {
        const auto documents = Documents();
        EXPECT_EQ(documents.size(), 1u);
        CRecordingDocument& document = *documents.at(0);
        EXPECT_TRUE(Finished(document));
        return document;
    }
    // An image database holding one recording named `name` whose images (one 8-bit channel,
    // two planes of 4 x 3 samples) are in an own image file beside it; its record number.
    std::int32_t StoreRecording(const std::string& database, const char* name) {
        EXPECT_TRUE(CreateEmptyUserDatabase(database.c_str()));
        testing::Container images;
        testing::MakeContainer(*images.c, 1, 1, 2, 3, 4);
        const std::string imageFile = PathOf("stored.kyr");
        CKyrImageFile file;
        EXPECT_EQ(file.Save(imageFile.c_str(), images.c, nullptr, nullptr, nullptr, false), 1);
        auto recording = platform::makeCom<COleRecording>();
        EXPECT_TRUE(recording->m_name.Assign(name));
        EXPECT_TRUE(recording->m_sampleData.Assign(imageFile.c_str()));
        EXPECT_TRUE(SaveToImageDatabase(*recording, database.c_str(), {}, false));
        return recording->m_idRecording;
    }

    // A new document of the session holding the test pattern in one 8-bit channel, two planes
    // of 4 x 3 samples, as a client sees it.
    platform::ComPtr<platform::IDispatch> PatternDocument() {
        auto object = m_root->MakeNewImageDocument(4, 3, 2, 1, 1, SampleType::k8Bit, 0);
        EXPECT_NE(object, nullptr);
        CImageContainer& images = *Documents().back()->GetImageContainer();
        std::vector<std::uint8_t> line(4);
        for (std::uint32_t z = 0; z < 2; ++z)
            for (std::uint32_t y = 0; y < 3; ++y) {
                for (std::uint32_t x = 0; x < 4; ++x)
                    line[x] = testing::Sample(0, 0, z, y, x);
                EXPECT_TRUE(images.WriteLine(0, 0, z, y, 4, SampleType::k8Bit, line.data()));
            }
        return object;
    }

    // A new pattern document stored as "Cells" in `database` and made the session's active
    // document once its job has ended: its record number (0 when that failed).
    std::int32_t StoredActiveDocument(const std::string& database, CRecordingDocument*& document) {
        const auto client = PatternDocument();
        document = Documents().back();
        const auto id =
            platform::call<IRecordingDocument::SaveToDatabase>(client, database, "Cells");
        if (!id.ok() || *id <= 0 || !Finished(*document))
            return 0;
        dynamic_cast<CSessionRecordingSet&>(*m_root->GetSessionDocuments())
            .ActivateDocument(*document);
        return *id;
    }

    // The records of an image database; -1 when it cannot be read.
    static std::int64_t RecordCount(const std::string& database) {
        CDaoRecordAccess records;
        if (!records.OpenDatabase(database.c_str(), false) ||
            !records.OpenRecordset("SELECT * FROM [Recordings]"))
            return -1;
        return records.GetRecordCount();
    }

    // A pattern document stored as "Cells" in a new database of the recent list, the active
    // document, whose next save overwrites its record without asking: the record's number.
    std::int32_t OverwritableDocument(const std::string& database, CRecordingDocument*& document) {
        EXPECT_TRUE(CreateEmptyUserDatabase(database.c_str()));
        m_root->AddRecentDatabase(database);
        const std::int32_t id = StoredActiveDocument(database, document);
        Options().SetFlag(OptionId::DatabaseWarnOverwrite, false);
        return id;
    }

    CSessionCommands& Commands() {
        return dynamic_cast<CSessionCommands&>(*m_root->GetSessionCommands());
    }
    IProgramOptions& Options() { return m_root->GetOptionsStore(); }
    // A save dialog that stores into `database` as "copy.kyr" and counts its runs.
    void InstallSaveDialog(const std::string& database) {
        Commands().SetSaveDialog([this, database](CRecordingDocument& document, bool saveAs) {
            m_dialogRuns.push_back(saveAs);
            const std::string file = PathOf("copy.kyr");
            EXPECT_TRUE(document.GetAcquisitionParameters()->m_sampleData.Assign(file.c_str()));
            return CSessionCommands::SaveTarget{database, file};
        });
    }
    // The document's job has ended and what it handed to this thread at its end was done.
    bool Finished(CRecordingDocument& document) {
        const bool ended = m_app.host.queue.runUntil([&] { return !document.IsOperationRunning(); },
                                                     platform::testing::kWaitDeadline.count());
        m_app.host.queue.processPending();
        return ended;
    }

    std::optional<testing::ScopedEnv> m_registry;
    std::vector<bool> m_dialogRuns; // saveAs of each dialog run
    SessionServices m_oldServices;
    platform::ComPtr<COstraSessionRoot> m_root;
};

} // namespace ostra::testing
