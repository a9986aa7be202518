// A method database object over a program folder and a user data folder of its own, rows read
// and written straight through the database layer, and a fake application that records every
// message box and answers the questions it is told to.
#pragma once

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/correlation/control/fcs_method_database.h>

#include <platform/database/database.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace ostra::testing {

class MethodDatabaseObjectTest : public ::testing::Test {
protected:
    std::string ProgramFile() const { return pathIn(m_folder, "program/METHODS/Methods.mdb"); }
    std::string UserFile() const { return pathIn(m_folder, "user/kyr710/METHODS/Methods.mdb"); }

    platform::ComPtr<CFcsMethodDatabase> MakeDatabase() {
        return platform::makeCom<CFcsMethodDatabase>();
    }

    // The object's navigators see rows written elsewhere only once they are made again.
    void Reopen(platform::ComPtr<CFcsMethodDatabase>& db) {
        db = nullptr;
        db = MakeDatabase();
    }

    // The database the object made, opened anew.
    platform::Database Raw(const std::string& path) {
        auto db = platform::Database::open(path, platform::OpenMode::ReadWrite);
        EXPECT_TRUE(db) << db.error().message;
        return std::move(*db);
    }

    std::vector<std::vector<platform::Value>>
    Rows(const char* sql, std::initializer_list<platform::Value> params = {}) {
        auto rows = Raw(ProgramFile()).query(sql, params);
        EXPECT_TRUE(rows) << sql << ": " << rows.error().message;
        return rows ? *rows : std::vector<std::vector<platform::Value>>{};
    }

    void Execute(const char* sql, std::initializer_list<platform::Value> params = {}) {
        auto done = Raw(ProgramFile()).execute(sql, params);
        ASSERT_TRUE(done) << sql << ": " << done.error().message;
    }

    // The texts of the first column, in row order.
    std::vector<std::string> Texts(const char* sql,
                                   std::initializer_list<platform::Value> params = {}) {
        std::vector<std::string> texts;
        for (const auto& row : Rows(sql, params))
            texts.push_back(row.at(0).toText().valueOr("<null>"));
        return texts;
    }

    std::vector<std::string> Boxes() const { return m_host.host.texts(); }

    TempFolder m_folder;
    ScopedEnv m_user{"XDG_DATA_HOME", pathIn(m_folder, "user").c_str()};
    ScopedEnv m_program{"KYR_HOME", pathIn(m_folder, "program").c_str()};
    RegisteredFakeHost m_host;
};

} // namespace ostra::testing
