// A private program folder, registry, runtime folder and data folder for one test, removed
// again when it ends. The program folder holds a copy of the offline configuration database.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace mavik::test_support {

// Builds a fresh folder tree under the system's temporary folder and points four environment
// variables at it, so that code reading them, here or in a process started later, works inside the
// tree. The destructor unsets the variables and then deletes the tree. The variables belong to the
// whole process, so keep one sandbox alive at a time.
class Sandbox {
public:
    Sandbox() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mavikapp-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot create a temporary folder";
            return;
        }
        // mkdtemp has replaced the six X's in place, so pattern now holds the real name.
        m_root = pattern;
        namespace fs = std::filesystem;
        fs::create_directories(home() / "Database");
        fs::copy_file(fs::path(KYR_TEST_STAGE_DIR) / "Database" /
                          "System_Configurations_Offline.mdb",
                      offlineDatabase());
        fs::create_directory(m_root / "run");
        // The XDG rules want a runtime folder that its owner alone can access; create_directory
        // alone would leave the mode to the umask.
        fs::permissions(m_root / "run", fs::perms::owner_all);
        ::setenv("KYR_HOME", home().c_str(), 1);
        ::setenv("KYR_REGISTRY_DIR", (m_root / "reg").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    }
    ~Sandbox() {
        for (const char* name :
             {"KYR_HOME", "KYR_REGISTRY_DIR", "XDG_RUNTIME_DIR", "XDG_DATA_HOME"}) {
            ::unsetenv(name);
        }
        // With an error code remove_all reports a failed deletion here instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path home() const { return m_root / "home"; }
    std::filesystem::path offlineDatabase() const {
        return home() / "Database" / "System_Configurations_Offline.mdb";
    }

private:
    std::filesystem::path m_root;
};

} // namespace mavik::test_support
