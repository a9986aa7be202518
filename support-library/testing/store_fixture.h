// A connected object store for the tests: a database file made by the sqlite3 tool from the
// schema with the sample's mirror table "Items", an admin made as a client makes it, and the
// sample class "CalivoxSample.Item" in the process's class registry.
#pragma once

#include <support-library/object-store/obj_admin.h>
#include <support-library/object-store/obj_db.h>
#include <support-library/testing/sample-objects/sample_item.h>
#include <support-library/testing/store_database.h>

#include <gtest/gtest.h>

#include <string>

namespace calivox::testing {

inline const std::string kItemsTable = "CREATE TABLE [Items] ([ItemOID] TEXT COLLATE NOCASE "
                                       "PRIMARY KEY, [Name] TEXT, [Size] INTEGER);";

class StoreFixture : public ::testing::Test {
protected:
    using Object = cObjAdmin::Object;

    void SetUp() override {
        ASSERT_TRUE(calivox_sample::registerSampleClasses(platform::classRegistry()).ok());
        m_file = m_folder.path() / "store.db";
        makeStoreDatabase(m_file, kItemsTable);
        m_admin = platform::makeCom<cObjAdmin>();
        m_admin->setOidSeed(42);
        connect();
    }
    void TearDown() override {
        if (m_admin)
            m_admin->Disconnect();
    }
    void connect(std::int32_t bufferSize = 0, bool autoRetain = false) {
        m_admin->Connect(m_file.string(), bufferSize, autoRetain);
    }

    // A new sample item with a name and size.
    Object item(const std::string& name, std::int32_t size = 0, const std::string& oid = {}) {
        Object object = m_admin->CreateObj(platform::Variant(calivox_sample::kItemProgId), oid);
        sample(object).setName(name);
        sample(object).setSize(size);
        return object;
    }
    static calivox_sample::Item& sample(const Object& object) {
        return *dynamic_cast<calivox_sample::Item*>(object.get());
    }
    static std::string oidOf(const Object& object) { return sample(object).OID(); }
    std::string rows(const std::string& sql) { return sqliteOutput(m_file, sql); }

    TempFolder m_folder;
    std::filesystem::path m_file;
    platform::ComPtr<cObjAdmin> m_admin;
};

} // namespace calivox::testing
