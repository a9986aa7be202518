// LoggingProfile: the data server's profile over a registry of its own in a temporary folder,
// logging every write with the text that it stored. Texts are put in place as a user might have
// edited them.
#pragma once

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/tests/profile_file_text.h>
#include <data-server/image-operations/parameter_profile.h>

#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostra::testing {

// Lets a test see what saving code stores, by standing between that code and the application's
// profile. Creating the object points the shared profile store at a registry in a private
// temporary folder; reads and typed writes are then passed on to the application's profile. After
// a typed write the stored text is read back and appended to a list, which the test compares with
// the writes it expects. The store is set through a free function and cleared on destruction, so
// two such objects must not be alive at once.
struct ProfileWrite {
    std::string section;
    std::string key;
    std::string text;
    bool operator==(const ProfileWrite&) const = default;
};

class LoggingProfile final : public ParameterProfile {
public:
    LoggingProfile() {
        // m_folder is built before this body runs, so its path is ready for the store.
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path()));
    }
    // This body runs before m_folder is destroyed, so the profile lets go of the store while the
    // folder still exists.
    ~LoggingProfile() override { SetProfileStore(nullptr); }
    LoggingProfile(const LoggingProfile&) = delete;
    LoggingProfile& operator=(const LoggingProfile&) = delete;

    // Stores a text as it is, without logging it.
    void Put(const std::string& section, const std::string& key, const std::string& text) {
        (void)WriteProfileStringValue(section.c_str(), key.c_str(), text.c_str());
    }
    // Stores many texts in one change of the profile.
    void PutAll(const std::vector<ProfileWrite>& texts) {
        ProfileFileText file;
        for (const ProfileWrite& t : texts)
            file.Add(t.section, t.key, t.text);
        const auto path = m_folder.path() / "texts.reg";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // importFile reads it.
        std::ofstream(path, std::ios::binary) << file.Text();
        // A failure here returns from PutAll alone; the calling test runs on.
        ASSERT_TRUE(platform::importFile(*GetProfileStore(), path).ok());
    }
    std::optional<std::string> Stored(const std::string& section, const std::string& key) const {
        CSafeString text;
        if (!GetProfileStringValue(text, section.c_str(), key.c_str()))
            return std::nullopt;
        return std::string(text.View());
    }

    const std::vector<ProfileWrite>& Writes() const { return m_writes; }
    void ClearWrites() { m_writes.clear(); }

    std::int32_t GetLong(const char* section, const char* key, std::int32_t defaultValue,
                         std::int32_t minimum, std::int32_t maximum) const override {
        return ApplicationParameterProfile().GetLong(section, key, defaultValue, minimum, maximum);
    }
    double GetDouble(const char* section, const char* key, double defaultValue, double minimum,
                     double maximum) const override {
        return ApplicationParameterProfile().GetDouble(section, key, defaultValue, minimum,
                                                       maximum);
    }
    bool WriteLong(const char* section, const char* key, std::int32_t value) override {
        return logged(section, key, ApplicationParameterProfile().WriteLong(section, key, value));
    }
    bool WriteDouble(const char* section, const char* key, double value,
                     std::int32_t decimals) override {
        return logged(section, key,
                      ApplicationParameterProfile().WriteDouble(section, key, value, decimals));
    }

private:
    // The write has already happened when this body runs, as it is an argument of the call. The
    // log therefore holds the stored text and not the number passed: -12.346 with two decimals is
    // logged as -12.35.
    bool logged(const char* section, const char* key, bool written) {
        m_writes.push_back(
            {section, key, written ? Stored(section, key).value_or("") : "(failed)"});
        return written;
    }

    platform::testing::TempFolder m_folder;
    std::vector<ProfileWrite> m_writes;
};

} // namespace ostra::testing
