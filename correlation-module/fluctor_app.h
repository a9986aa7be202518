// CFluctorApp: the correlation method module as its host loads it. It registers the class of
// "Fluctor.Document" with the process's class registry, so that the automation server creates
// the document by ProgID, and gives every document the module's per-user profile (the registry
// key "Software\Vebo Halmo Moru GmbH\Fluctor", one sub-key per profile section).
//
// States: idle --InitInstance--> serving --ExitInstance--> idle. Documents hold the profile by
// counted reference, so one that a client keeps after ExitInstance still reads and writes it.
// User-interface thread only.
#pragma once

#include <platform/base/result.h>

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class RegistryStore;
}

namespace fluctor {

inline constexpr std::string_view kFluctorProfileKey = "Software\\Vebo Halmo Moru GmbH\\Fluctor";

// The module's per-user profile: string values in sections below the module's key.
class CFluctorProfile {
public:
    // Null: the user's registry store.
    explicit CFluctorProfile(std::shared_ptr<platform::RegistryStore> store = nullptr)
        : m_store(std::move(store)) {}

    platform::Expected<std::string> ReadString(std::string_view section,
                                               std::string_view key) const;
    platform::Status WriteString(std::string_view section, std::string_view key,
                                 std::string_view value) const;
    // The store the profile lives in; null for the user's own.
    const std::shared_ptr<platform::RegistryStore>& Store() const { return m_store; }

private:
    std::shared_ptr<platform::RegistryStore> m_store;
};

class CFluctorApp {
public:
    explicit CFluctorApp(std::shared_ptr<platform::RegistryStore> store = nullptr);
    ~CFluctorApp() { ExitInstance(); }
    CFluctorApp(const CFluctorApp&) = delete;
    CFluctorApp& operator=(const CFluctorApp&) = delete;

    // Registers the document's class; the registry's error when the ProgID is taken.
    platform::Status InitInstance();
    void ExitInstance();
    bool IsServing() const { return m_serving; }

    // No document of the module is left.
    bool CanUnloadNow() const { return m_lock.use_count() == 1; }
    const std::shared_ptr<CFluctorProfile>& Profile() const { return m_profile; }

private:
    std::shared_ptr<CFluctorProfile> m_profile;
    // Each document holds a copy: the count of the documents alive, plus one.
    std::shared_ptr<const int> m_lock = std::make_shared<const int>(0);
    bool m_serving = false;
};

} // namespace fluctor
