// What the database document and window tests share: a session that records what the
// documents ask of it, and small image databases made in a temporary program folder.
#pragma once

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/database/document/database_document.h>
#include <data-server/database/document/database_session.h>
#include <data-server/database/image-database/empty_databases.h>
#include <data-server/files/transfer/recording_transfer.h>
#include <data-server/options/options_store.h>

#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ostra::testing {

namespace fs = std::filesystem;

// Stands in for the program around the documents. Requests for pastes, transfers and loads are
// noted and answered with success without touching a database, while refresh and rebuild are
// passed on to the listed documents, so tests with several windows see them react.
class FakeSession : public IDatabaseSession {
public:
    CRecordingTransferList& RecordClipboard() override { return clipboard; }
    bool PasteRecords(const char*) override { return ++pastes, true; }
    bool TransferRecords(const char*, const char*, std::span<const std::int32_t> ids,
                         bool move) override {
        // Adds the number of recordings, not of calls: one drop of three ids counts 3.
        transferred += static_cast<int>(ids.size());
        moves.push_back(move);
        return true;
    }
    // Goes through bare pointers, so each listed document must still be alive when one of them
    // asks for a refresh.
    void RefreshDatabaseDocuments(const char* path) override {
        for (CDatabaseDocument* document : documents)
            document->Refresh(path);
    }
    bool LoadRecording(const char*, std::int32_t id, bool) override {
        loaded.push_back(id);
        return true;
    }
    bool ReuseParameters(const char*, std::int32_t) override { return true; }
    std::int32_t FormInitialRecord() override { return initialRecord; }
    std::int32_t StartView() override { return startView; }
    IProgramOptions* Options() override { return options; }
    void RebuildAllDatabaseViews() override {
        ++rebuilds;
        for (CDatabaseDocument* document : documents)
            document->RebuildRecordViews();
    }

    CRecordingTransferList clipboard;
    // Not owned. Open adds to the list and nothing takes a document out when it is destroyed; a
    // test that outlives its document has to clear the list.
    std::vector<CDatabaseDocument*> documents;
    std::vector<std::int32_t> loaded;
    int pastes = 0;
    int transferred = 0;
    // One entry per transfer, in the order of the calls.
    std::vector<bool> moves;
    std::int32_t initialRecord = 0;
    std::int32_t startView = 0;
    // Belongs to the fixture and is null outside SetUp ... TearDown.
    IProgramOptions* options = nullptr;
    int rebuilds = 0;
};

class DatabaseFixture : public ::testing::Test {
protected:
    // The environment is set before the options store is made, so that the store finds this test's
    // folders and not the user's own profile.
    void SetUp() override {
        ::setenv("KYR_HOME", (m_folder.path() / "program").c_str(), 1);
        ::setenv("KYR_REGISTRY_DIR", (m_folder.path() / "registry").c_str(), 1);
        fs::create_directories(m_folder.path() / "program");
        // The options of this test's own profile: the defaults.
        m_options = std::make_unique<COptionsStore>();
        m_session.options = m_options.get();
    }
    void TearDown() override {
        // The session lets go of the store before it is destroyed, so the pointer never refers to
        // a dead one.
        m_session.options = nullptr;
        m_options.reset();
        ::unsetenv("KYR_HOME");
        ::unsetenv("KYR_REGISTRY_DIR");
    }

    // A user database with recordings of these identifiers, each with a track and an image file
    // of id x 100 bytes below IMAGES.
    std::string MakeDatabase(const char* name, std::initializer_list<std::int32_t> ids) {
        const std::string path = pathIn(m_folder, name);
        EXPECT_TRUE(CreateEmptyUserDatabase(path.c_str()));
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        EXPECT_TRUE(db);
        const fs::path images = fs::path(path).parent_path() / "IMAGES";
        fs::create_directories(images);
        for (std::int32_t id : ids) {
            // Identifier 7 gives the file "rec7.kyr" of 700 bytes, the name "rec 7" with a space
            // and 7 planes per stack. Tests rely on these numbers for sizes, filters and the
            // middle plane.
            const std::string file = "rec" + std::to_string(id) + ".kyr";
            std::ofstream(images / file, std::ios::binary)
                << std::string(std::size_t(id) * 100, 'x');
            EXPECT_TRUE(db->execute(
                "INSERT INTO [Recordings] ([IDRecording], [RecordingName], "
                "[SampleData], [PlanesPerStack]) VALUES (?, ?, ?, ?)",
                {id, "rec " + std::to_string(id), "%DatabasePath%\\IMAGES\\" + file, id}));
            EXPECT_TRUE(db->execute(
                "INSERT INTO [Tracks] ([IDRecording], [TrackName]) VALUES (?, 'T')", {id}));
        }
        return path;
    }
    std::int64_t Rows(const std::string& path, const char* table) {
        auto db = platform::Database::open(path, platform::OpenMode::ReadOnly);
        // A table name cannot be bound as a parameter, so it is put into the statement's text.
        auto rows = db->query(std::string("SELECT COUNT(*) FROM [") + table + "]");
        // A failed query gives -1, which no real count can equal.
        return rows ? rows->front().front().rawInteger() : -1;
    }
    // An open document attached to the fake session, which refreshes it.
    std::unique_ptr<CDatabaseDocument> Open(const std::string& path) {
        // The file is opened first and the session attached afterwards. The caller owns the
        // document; the session's list keeps just a pointer to it.
        auto document = std::make_unique<CDatabaseDocument>();
        EXPECT_TRUE(document->OnOpenDocument(path.c_str()));
        document->AttachToSession(&m_session);
        m_session.documents.push_back(document.get());
        return document;
    }

    RegisteredFakeHost m_app;
    // Declared before the session and the options, the folder is destroyed after them.
    TempFolder m_folder;
    FakeSession m_session;
    std::unique_ptr<COptionsStore> m_options;
};

} // namespace ostra::testing
