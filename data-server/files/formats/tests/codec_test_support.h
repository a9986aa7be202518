// Temporary folders and a job that asks to stop, for the codec tests.
#pragma once

#include <data-server/core/worker_thread.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace ostra::testing {

class CodecFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = std::filesystem::temp_directory_path() /
                   ("codec-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path File(const char* name) const { return m_folder / name; }

    std::filesystem::path m_folder;
};

// A job whose stop was asked for; created with new, ended with Release().
class StoppedJob : public CProgressThread {
public:
    bool WaitForStopRequest(std::int64_t) override { return true; }
};

struct StoppedJobHolder {
    StoppedJob* job = new StoppedJob;
    ~StoppedJobHolder() { job->Release(); }
};

} // namespace ostra::testing
