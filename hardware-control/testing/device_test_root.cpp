// A hardware root for device tests.
#include <hardware-control/testing/device_test_root.h>

#include <hardware-control/testing/device_test_database.h>

namespace mavik::test_support {

// Sets up a root on its own database copy and answers lookups of links, objects and collections by
// name. The lookup maps hold plain pointers; separate lists own the links made here and the
// collections given as counted pointers, and anything else must be kept alive by the test. SQL
// changes belong before the families read their rows.
DeviceTestRoot::DeviceTestRoot() {
    database = CopyOfflineDatabase(m_folder.path());
    systemInformation = &information;
}

DeviceTestRoot::~DeviceTestRoot() {
    // Items read their rows through the shared recordset; none may outlive the database.
    CKyrObject::CloseRecordset();
    for (auto& kept : m_kept)
        kept->DeleteCollection();
}

FakeDeviceLink& DeviceTestRoot::AddLink(std::string name, std::int32_t hardwareType,
                                        std::string status) {
    auto link = platform::makeCom<FakeDeviceLink>(name, hardwareType, std::move(status));
    // The name is moved only now, since the link above needed its own copy. Reusing a name
    // redirects lookups to the new link, while the old one stays alive in the owning list.
    m_links[std::move(name)] = link.get();
    m_ownedLinks.push_back(link);
    return *link;
}

void DeviceTestRoot::Sql(std::string_view sql) {
    if (!database)
        return;
    // One statement at a time; a ";" inside a quoted text does not end a statement.
    std::string statement;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            // Only the quote character that opened the text closes it. A doubled quote, as in
            // 'it''s', closes and reopens at once, so a ";" after it is still treated as text.
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            // Blank pieces are skipped, so a trailing ";" or an empty line causes no failure.
            if (statement.find_first_not_of(" \t\r\n") != std::string::npos)
                ExecuteSql(*database, statement);
            statement.clear();
            continue;
        }
        statement.push_back(c);
    }
    if (statement.find_first_not_of(" \t\r\n") != std::string::npos)
        ExecuteSql(*database, statement);
}

bool DeviceTestRoot::Reported(std::string_view text) const {
    for (const auto& report : reports())
        if (report == text)
            return true;
    return false;
}

ILinkOperations* DeviceTestRoot::FindInterface(std::string_view name) {
    auto found = m_links.find(name);
    return found == m_links.end() ? nullptr : found->second;
}

CKyrObject* DeviceTestRoot::FindObject(std::string_view tableName, std::string_view itemName) {
    if (itemName.empty())
        return nullptr;
    // Single objects are searched first and so hide a collection item with the same table and
    // name.
    for (const auto& [key, object] : m_objects)
        if (key.first == tableName && key.second == itemName)
            return object;
    auto family = m_collections.find(tableName);
    if (family == m_collections.end())
        return nullptr;
    CKyrObject* item = nullptr;
    return family->second->ReturnObject(itemName, item) ? item : nullptr;
}

bool DeviceTestRoot::SetUpdateSuspended(bool suspended) {
    suspensionLog.emplace_back(suspended ? "suspend" : "resume");
    // The previous state is returned so that nested holders can restore it.
    const bool was = updatesSuspended;
    updatesSuspended = suspended;
    return was;
}

} // namespace mavik::test_support
