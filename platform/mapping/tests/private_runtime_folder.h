// Test fixture that points the per-user runtime folder at a fresh temporary folder, so that
// each test sees only its own mappings.
#pragma once

#include <platform/base/result.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::testing {

class PrivateRuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            m_oldRuntime = old;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "kyr-mapping-XXXXXX");
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        ::setenv("XDG_RUNTIME_DIR", m_root.c_str(), 1);
    }

    void TearDown() override {
        if (m_oldRuntime) {
            ::setenv("XDG_RUNTIME_DIR", m_oldRuntime->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    // The folder that the mappings of this test live in.
    std::filesystem::path mappingFolder() const { return m_root / "kyr710" / "mappings"; }

    // Whether anything, a dangling link included, stands at `path`.
    static bool pathExists(const std::filesystem::path& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0;
    }

    // Runs `body` in a forked child and returns its exit status; the child never returns
    // into the test framework.
    template <class Body>
    static int runInChild(Body body) {
        const pid_t pid = ::fork();
        if (pid < 0) {
            return -1;
        }
        if (pid == 0) {
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::filesystem::path m_root;

private:
    std::optional<std::string> m_oldRuntime;
};

} // namespace platform::testing
