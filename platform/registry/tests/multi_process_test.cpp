// Processes changing one registry at the same time keep every change; a process reading it
// meanwhile sees each change whole, through the change log and the writes of the whole file
// alike; a writer killed at any moment leaves the registry whole and free to change.
#include <platform/registry/registry.h>
#include <platform/registry/registry_draft.h>

#include "temp_folder.h"

#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <string>

#include <sys/stat.h>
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

// A key of whole versions: the names of its values tell the version, so that one read of them
// tells whether all of it is there.
constexpr int valuesPerVersion = 30;

RegistryDraft versionDraft(const std::string& version) {
    RegistryDraft draft;
    for (int i = 0; i < valuesPerVersion; ++i) {
        // Long enough that the change log outgrows the file every few dozen changes.
        (void)draft.setString("", version + "/" + std::to_string(i), std::string(100, '.'));
    }
    return draft;
}

// The version the key holds; "torn" when its values are not all of one version.
std::string versionOf(const std::shared_ptr<RegistryStore>& store, const std::string& path) {
    auto key = RegistryKey::open(store, Hive::CurrentUser, path, false);
    if (!key) {
        return "missing";
    }
    auto names = key->valueNames();
    if (!names || names->size() != static_cast<std::size_t>(valuesPerVersion)) {
        return "torn";
    }
    const std::string version = names->front().substr(0, names->front().find('/'));
    for (int i = 0; i < valuesPerVersion; ++i) {
        if ((*names)[static_cast<std::size_t>(i)] != version + "/" + std::to_string(i)) {
            return "torn";
        }
    }
    return version;
}

// The round of a version "<writer>:<round>", or -1 for none.
int roundOf(const std::string& version) {
    const std::size_t colon = version.find(':');
    return colon == std::string::npos ? -1 : std::atoi(version.c_str() + colon + 1);
}

[[noreturn]] void putVersions(const std::filesystem::path& folder, int writer, int rounds) {
    auto store = std::make_shared<RegistryStore>(folder);
    int failures = 0;
    for (int round = 0; rounds < 0 || round < rounds; ++round) {
        const RegistryDraft draft =
            versionDraft(std::to_string(writer) + ":" + std::to_string(round));
        for (const std::string& path :
             {std::string("Software\\Shared"), "Software\\Own" + std::to_string(writer)}) {
            failures += replaceKeyTree(*store, Hive::CurrentUser, path, draft).ok() ? 0 : 1;
        }
    }
    ::_exit(failures > 255 ? 255 : failures);
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(RegistryProcesses, AReaderSeesEveryKeyWholeWhileTwoProcessesPutVersionsInPlace) {
    testing::TempFolder folder;
    const auto registry = folder.path() / "registry";
    constexpr int rounds = 150;
    pid_t writers[2];
    for (int writer = 0; writer < 2; ++writer) {
        writers[writer] = ::fork();
        ASSERT_GE(writers[writer], 0);
        if (writers[writer] == 0) {
            putVersions(registry, writer, rounds);
        }
    }
    // One store for every read, so that it follows the changes as they are appended.
    auto store = std::make_shared<RegistryStore>(registry);
    std::set<ino_t> files;
    int torn = 0;
    int reads = 0;
    const auto bothEnded = [&] {
        for (pid_t pid : writers) {
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                info.si_pid == 0) {
                return false;
            }
        }
        return true;
    };
    while (!bothEnded()) {
        for (const char* path : {"Software\\Shared", "Software\\Own0", "Software\\Own1"}) {
            const std::string version = versionOf(store, path);
            torn += version == "torn" ? 1 : 0;
            reads += version != "missing" ? 1 : 0;
        }
        struct stat info {};
        if (::stat((registry / "HKEY_CURRENT_USER.reg").c_str(), &info) == 0) {
            files.insert(info.st_ino);
        }
    }
    for (pid_t pid : writers) {
        EXPECT_EQ(exitCodeOf(pid), 0) << "failed changes in writer " << pid;
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_GT(reads, 0);
    EXPECT_GE(files.size(), 3u) << "the file was written whole now and then";
    const std::string last = ":" + std::to_string(rounds - 1);
    EXPECT_EQ(versionOf(store, "Software\\Own0"), "0" + last);
    EXPECT_EQ(versionOf(store, "Software\\Own1"), "1" + last);
    const std::string shared = versionOf(store, "Software\\Shared");
    EXPECT_TRUE(shared == "0" + last || shared == "1" + last) << shared;
    auto fresh = std::make_shared<RegistryStore>(registry);
    EXPECT_EQ(versionOf(fresh, "Software\\Shared"), shared);
}

TEST(RegistryProcesses, AWriterKilledAtAnyMomentLeavesTheRegistryWholeAndFreeToChange) {
    testing::TempFolder folder;
    const auto registry = folder.path() / "registry";
    auto store = std::make_shared<RegistryStore>(registry);
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            putVersions(registry, 0, -1);
        }
        // Killed once it has made some changes, a different number each round.
        const bool running = platform::testing::WaitUntil(
            [&] { return roundOf(versionOf(store, "Software\\Own0")) >= 7 * round; });
        ::kill(writer, SIGKILL);
        EXPECT_EQ(exitCodeOf(writer), 128 + SIGKILL);
        ASSERT_TRUE(running) << "the writer did not reach round " << 7 * round;

        auto fresh = std::make_shared<RegistryStore>(registry);
        const std::string left = versionOf(fresh, "Software\\Own0");
        EXPECT_NE(left, "torn");
        EXPECT_EQ(versionOf(store, "Software\\Own0"), left);
        ASSERT_TRUE(replaceKeyTree(*fresh, Hive::CurrentUser, "Software\\Own0",
                                   versionDraft("after" + std::to_string(round)))
                        .ok());
        EXPECT_EQ(versionOf(store, "Software\\Own0"), "after" + std::to_string(round));
    }
}

} // namespace
} // namespace platform
