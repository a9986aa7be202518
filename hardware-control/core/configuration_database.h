// The root's connection to the configuration database, kept in a unit of its own so that the
// database layer's headers stay apart from the automation and registry headers.
#pragma once

#include <platform/base/result.h>

#include <filesystem>
#include <memory>

namespace platform {
class Database;
}

namespace mavik {

class CConfigurationDatabase {
public:
    CConfigurationDatabase();
    ~CConfigurationDatabase();
    CConfigurationDatabase(const CConfigurationDatabase&) = delete;
    CConfigurationDatabase& operator=(const CConfigurationDatabase&) = delete;

    // Opens the file shared and read-write; the error carries the engine's number and text.
    platform::Status Open(const std::filesystem::path& path);
    void Close();
    // Null while closed.
    platform::Database* Get() const { return m_database.get(); }

private:
    std::unique_ptr<platform::Database> m_database;
};

} // namespace mavik
