// Two processes changing one registry at the same time keep every change.
#include <platform/registry/registry.h>

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int valuesPerChild = 200;

// Runs in a forked child (the parent has no other threads then) and ends with _exit, so that no
// test framework state is torn down twice. The exit code counts the failed writes.
[[noreturn]] void writeValues(const std::filesystem::path& folder, int child) {
    auto store = std::make_shared<RegistryStore>(folder);
    auto key = RegistryKey::open(store, Hive::CurrentUser, "Software\\Shared", true);
    int failures = key.ok() ? 0 : valuesPerChild;
    for (int i = 0; key.ok() && i < valuesPerChild; ++i) {
        const std::string name = "child" + std::to_string(child) + "_" + std::to_string(i);
        if (!key->setDword(name, static_cast<std::uint32_t>(child * 1000 + i)).ok()) {
            ++failures;
        }
    }
    ::_exit(failures > 255 ? 255 : failures);
}

TEST(RegistryProcesses, TwoProcessesSettingDifferentValuesLoseNoChange) {
    testing::TempFolder folder;
    const auto registry = folder.path() / "registry";
    // The parent reads first, so that a stale cache in it would show below.
    auto store = std::make_shared<RegistryStore>(registry);
    ASSERT_TRUE(RegistryKey::open(store, Hive::CurrentUser, "Software\\Shared", true).ok());

    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            writeValues(registry, child);
        }
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "failed writes in child " << pid;
    }

    auto key = RegistryKey::open(store, Hive::CurrentUser, "Software\\Shared", false);
    ASSERT_TRUE(key.ok());
    auto names = key->valueNames();
    ASSERT_TRUE(names.ok());
    EXPECT_EQ(names->size(), 2u * valuesPerChild);
    for (int child = 0; child < 2; ++child) {
        for (int i = 0; i < valuesPerChild; ++i) {
            const std::string name = "child" + std::to_string(child) + "_" + std::to_string(i);
            auto value = key->queryDword(name);
            ASSERT_TRUE(value.ok()) << name;
            EXPECT_EQ(*value, static_cast<std::uint32_t>(child * 1000 + i));
        }
    }
}

} // namespace
} // namespace platform
