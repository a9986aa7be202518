// A backup job's surroundings for its tests: a program folder with its ini file, a registry of
// its own in which an installation can be registered, a console that keeps the lines, and a
// category whose results the test sets.
#pragma once

#include <tools/backup/backup_job.h>
#include <tools/testing/tool_fixture.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace resquire::test_support {

class RecordingConsole : public JobConsole {
public:
    void WriteLine(std::string_view text) override { lines.emplace_back(text); }
    bool has(std::string_view line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;
};

// A category that records what the job gave it and answers as told.
class FakeCategory : public CBackupCategory {
public:
    struct Answers {
        std::uint32_t code = 0;
        std::uint32_t errors = 0;
        std::uint64_t bytes = 0;
        std::uint32_t categoryCode = 0;
        std::vector<std::string>* calls = nullptr;
    };
    FakeCategory(CBackupJob& job, std::string directory, std::string ini, Answers answers)
        : CBackupCategory(job, std::move(directory), std::move(ini)), m_answers(answers) {}

    std::uint32_t Save(std::uint32_t& errors) override { return answer("Save", errors); }
    std::uint32_t Restore(std::uint32_t& errors) override { return answer("Restore", errors); }
    std::uint32_t RequiredSpace(std::uint64_t& bytes) override {
        record("RequiredSpace");
        bytes = m_answers.bytes;
        return m_answers.code;
    }
    std::uint32_t CategoryCode() const override { return m_answers.categoryCode; }

private:
    void record(const char* what) {
        if (m_answers.calls != nullptr) {
            m_answers.calls->push_back(std::string(what) + " " + BackupDirectory());
        }
    }
    std::uint32_t answer(const char* what, std::uint32_t& errors) {
        record(what);
        errors = m_answers.errors;
        return m_answers.code;
    }
    Answers m_answers;
};

class JobTest : public ::testing::Test {
protected:
    JobTest() {
        std::filesystem::create_directories(m_home);
        tools_testing::writeFile(m_home / "Resquire.ini", "[Hardware Database]\r\n");
    }

    // Registers "Mavik.Document" with its server in `folder`, as the hardware program does.
    void registerInstallation(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        auto store = std::make_shared<platform::RegistryStore>(m_registryFolder);
        const std::string classes = "Software\\Classes\\";
        auto progId = platform::RegistryKey::open(store, platform::Hive::LocalMachine,
                                                  classes + "Mavik.Document\\CLSID", true);
        ASSERT_TRUE(progId.ok());
        ASSERT_TRUE(progId->setString("", "{11111111-2222-3333-4444-555555555555}").ok());
        auto server = platform::RegistryKey::open(
            store, platform::Hive::LocalMachine,
            classes + "CLSID\\{11111111-2222-3333-4444-555555555555}\\LocalServer32", true);
        ASSERT_TRUE(server.ok());
        ASSERT_TRUE(server->setString("", (folder / "mavik").string()).ok());
    }

    // Runs a job with `arguments`; categories from `answers` by flag when given.
    std::uint32_t run(std::vector<std::string> arguments,
                      std::map<std::uint32_t, FakeCategory::Answers> answers = {}) {
        console.lines.clear();
        CBackupJob job(std::move(arguments), console);
        job.SetCategoryFactory([&](std::uint32_t flag, CBackupJob& owner, const std::string& dir,
                                   const std::string& ini) -> std::unique_ptr<CBackupCategory> {
            const auto found = answers.find(flag);
            if (found == answers.end()) {
                return nullptr;
            }
            return std::make_unique<FakeCategory>(owner, dir, ini, found->second);
        });
        return job.Execute();
    }

    // Runs a job with Resquire's own categories.
    std::uint32_t runResquire(std::vector<std::string> arguments) {
        console.lines.clear();
        CBackupJob job(std::move(arguments), console);
        return job.Execute();
    }

    // The lines after the banner.
    std::vector<std::string> afterBanner() const {
        return {console.lines.begin() + (console.lines.empty() ? 0 : 1), console.lines.end()};
    }

    tools_testing::TempFolder m_folder;
    std::filesystem::path m_home = m_folder / "home";
    std::filesystem::path m_registryFolder = m_folder / "registry";
    tools_testing::ScopedEnvironment m_homeVariable{"KYR_HOME", m_home.string()};
    tools_testing::ScopedEnvironment m_registryVariable{"KYR_REGISTRY_DIR",
                                                        m_registryFolder.string()};
    RecordingConsole console;
};

} // namespace resquire::test_support
