// The root's connection to the configuration database, kept in a unit of its own so that the
// database layer's headers stay apart from the automation and registry headers.
#include <hardware-control/core/configuration_database.h>

#include <platform/database/database.h>

namespace mavik {

CConfigurationDatabase::CConfigurationDatabase() = default;

CConfigurationDatabase::~CConfigurationDatabase() {
    Close();
}

platform::Status CConfigurationDatabase::Open(const std::filesystem::path& path) {
    Close();
    auto opened = platform::Database::open(path, platform::OpenMode::ReadWrite);
    if (!opened)
        return opened.error();
    m_database = std::make_unique<platform::Database>(std::move(*opened));
    return {};
}

void CConfigurationDatabase::Close() {
    if (!m_database)
        return;
    m_database->close();
    m_database.reset();
}

} // namespace mavik
