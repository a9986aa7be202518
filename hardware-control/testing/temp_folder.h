// A folder of its own for each test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace mavik::test_support {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "mavikcore-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot create a temporary folder";
        m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Points the registry at a fresh folder for the lifetime of the object.
class ScopedRegistry {
public:
    ScopedRegistry() { setenv("KYR_REGISTRY_DIR", m_folder.path().c_str(), 1); }
    ~ScopedRegistry() { unsetenv("KYR_REGISTRY_DIR"); }
    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
};

} // namespace mavik::test_support
