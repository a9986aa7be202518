// A temporary folder with a fresh database made from the compiled-in test schema.
#pragma once

#include <platform/database/database.h>
#include <platform/database/schema_registry.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace platform::testing {

// Gives each test its own temporary folder with a newly created database, and removes the folder
// afterwards. SetUp creates the file, then opens it for reading and writing; db() and open() both
// work on that one connection. The two byte helpers handle whole files in binary mode, and a file
// that cannot be opened reads as an empty string.
inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class DatabaseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so this must be a writable array,
        // not a pointer to a literal.
        char pattern[] = "/tmp/kyr-db-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir / "Test Database.mdb";
        Status created = createDatabaseFromSchema(m_path, "database_test");
        ASSERT_TRUE(created) << created.message();
        auto db = Database::open(m_path, OpenMode::ReadWrite);
        ASSERT_TRUE(db) << db.error().message;
        m_db = std::make_unique<Database>(std::move(*db));
    }
    void TearDown() override {
        // The connection closes before its file is deleted.
        m_db.reset();
        // With an error code, remove_all reports a file system failure here instead of throwing
        // out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    Database& db() { return *m_db; }

    Recordset open(std::string_view source, RecordsetType type = RecordsetType::Dynaset) {
        auto rs = db().openRecordset(source, type);
        EXPECT_TRUE(rs) << rs.error().message;
        return std::move(*rs);
    }

    std::filesystem::path m_dir;
    std::filesystem::path m_path;
    std::unique_ptr<Database> m_db;
};

} // namespace platform::testing
