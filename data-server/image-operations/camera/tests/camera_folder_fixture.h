// A program folder and a user folder of their own for one test, with a recording application
// for error reports, and the bytes of files in them.
#pragma once

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/scoped_env.h>
#include <data-server/core/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ostra::testing {

inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// A little-endian 32-bit word appended, as the files hold them.
inline void AppendWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

class CameraFolderTest : public ::testing::Test {
protected:
    std::filesystem::path Program() const { return m_folder.path() / "program"; }
    std::filesystem::path CameraFolder() const { return Program() / "CAMERA"; }
    std::vector<std::string> Texts() const { return m_app.host.texts(); }
    void AnswerNext(int answer) { m_app.host.answerNext(answer); }

    TempFolder m_folder;
    bool m_made = std::filesystem::create_directories(m_folder.path() / "program");
    ScopedEnv m_home{"KYR_HOME", (m_folder.path() / "program").c_str()};
    ScopedEnv m_data{"XDG_DATA_HOME", (m_folder.path() / "user").c_str()};
    RegisteredFakeHost m_app;
    // Parameter sets read and write the profile: one of the test's own.
    ScopedEnv m_registry{"KYR_REGISTRY_DIR", (m_folder.path() / "registry").c_str()};
};

} // namespace ostra::testing
