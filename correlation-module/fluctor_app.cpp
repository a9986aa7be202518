// The module's start and end in its host, and its per-user profile.
#include <correlation-module/fluctor_app.h>

#include <correlation-module/fcs_doc.h>
#include <correlation-module/interface/fcs_doc_interface.h>

#include <platform/automation/class_registry.h>
#include <platform/registry/registry.h>

namespace fluctor {

namespace {

// The separator is added here, so a section is passed without a leading backslash: "Options" gives
// the module's key followed by "\Options".
std::string SectionPath(std::string_view section) {
    std::string path(kFluctorProfileKey);
    path += '\\';
    path += section;
    return path;
}

platform::Expected<platform::RegistryKey>
OpenSection(const std::shared_ptr<platform::RegistryStore>& store, std::string_view section,
            bool create) {
    // Hive and path are the same either way; only the store behind them differs.
    if (store)
        return platform::RegistryKey::open(store, platform::Hive::CurrentUser, SectionPath(section),
                                           create);
    return platform::RegistryKey::open(platform::Hive::CurrentUser, SectionPath(section), create);
}

} // namespace

platform::Expected<std::string> CFluctorProfile::ReadString(std::string_view section,
                                                            std::string_view key) const {
    // Opened without creating, so that reading a section does not add its key. A failure to open
    // is handed to the caller as the error.
    auto opened = OpenSection(m_store, section, false);
    if (!opened)
        return opened.error();
    return opened->queryString(key);
}

platform::Status CFluctorProfile::WriteString(std::string_view section, std::string_view key,
                                              std::string_view value) const {
    // Opened with creation, so the first write to a section makes its key.
    auto opened = OpenSection(m_store, section, true);
    if (!opened)
        return opened.error();
    return opened->setString(key, value);
}

CFluctorApp::CFluctorApp(std::shared_ptr<platform::RegistryStore> store)
    : m_profile(std::make_shared<CFluctorProfile>(std::move(store))) {}

platform::Status CFluctorApp::InitInstance() {
    // A repeated call while serving reports success and does not register the class twice.
    if (m_serving)
        return {};
    platform::Status registered = platform::classRegistry().registerClass(
        kFcsDocProgId, kFcsDocClassId, platform::Instancing::MultipleUse,
        [profile = m_profile,
         lock = m_lock]() -> platform::Expected<platform::ComPtr<platform::IUnknown>> {
            return platform::ComPtr<platform::IUnknown>(platform::makeCom<FcsDoc>(profile, lock));
        });
    // Stays false when registration fails: InitInstance can then be tried again, and ExitInstance
    // does not revoke a class this object never registered.
    m_serving = registered.ok();
    return registered;
}

// The destructor calls this too; after an explicit exit the flag turns that second call into
// nothing.
void CFluctorApp::ExitInstance() {
    if (m_serving)
        (void)platform::classRegistry().revokeClass(kFcsDocClassId);
    m_serving = false;
}

} // namespace fluctor
