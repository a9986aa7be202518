// `resquire_benchmark [rounds]`: Resquire's speed beside baselines measured in the same run.
//  - export: CRegistry's ExportKey of a key with 500 sub keys of 10 values each, beside the
//    registry store's own exportKey of the same key;
//  - import: CRegistry's ImportFile of that export into an empty store, beside the store's own
//    importFile of its own export into an empty store;
//  - versions: GetFileVersion of every file of the staged program folder, beside opening each
//    and reading its first 4 KiB;
//  - save: the staged resquire's "-save /a" of an installation with a 50 MB database and 200
//    listed files of 100 KB, beside cp of the same files; and its "-space /a" beside that save.
#include <tools/backup/registry.h>
#include <tools/common/file_version.h>

#include <platform/database/database.h>
#include <platform/registry/registry_draft.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Passing it to posix_spawnp hands the children the
// KYR_REGISTRY_DIR that main sets before it runs them.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs a program to its end; false when it could not start or ended with another code.
bool runQuietly(std::vector<std::string> arguments, int expected = 0) {
    // The pointers lead into the strings of arguments, which is taken by value so that they are
    // writable and outlive the spawn. The list must end with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is discarded; what a failing program writes to standard error still
    // appears.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // A name without a slash, such as "cp", is looked up in PATH. The result is an error number, 0
    // for success.
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: pid is only meaningful after a successful spawn, and the exit code only
    // after WIFEXITED has ruled out an end by signal.
    return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == expected;
}
using Clock = std::chrono::steady_clock;

// Only work is timed; prepare runs before the clock starts in each round. rounds must be at least
// 1, or the index at the end would reach into an empty vector. With 9 rounds the result is
// times[4], the true middle; with 4 it is times[2], the upper of the two middle ones.
double medianMs(int rounds, const std::function<void()>& prepare,
                const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        prepare();
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Ends the whole process, so no ratio is ever printed from a step that failed.
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "resquire_benchmark: %s failed\n", what);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number; the lower bound of 1 turns that into a single
    // round, which medianMs needs.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "resquire-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const fs::path folder = pattern;
    auto store = std::make_shared<platform::RegistryStore>(folder / "registry");
    {
        platform::RegistryDraft draft;
        // This makes 5000 values, half strings and half numbers. The even v are strings, the odd
        // ones k * v, at most 499 * 9 = 4491.
        for (int k = 0; k < 500; ++k) {
            const std::string key = "Key " + std::to_string(k);
            for (int v = 0; v < 10; ++v) {
                const std::string name = "Value " + std::to_string(v);
                const bool ok =
                    v % 2 == 0 ? draft.setString(key, name, "C:\\Data\\" + name + " text").ok()
                               : draft.setDword(key, name, static_cast<std::uint32_t>(k * v)).ok();
                check(ok, "filling the draft");
            }
        }
        check(platform::replaceKeyTree(*store, platform::Hive::CurrentUser, "Bench", draft).ok(),
              "filling the store");
    }

    const fs::path ours = folder / "ours.reg";
    const fs::path theirs = folder / "store.reg";
    // The registry object is built inside the timed part, so connecting and opening the key count
    // towards ExportKey. The file left by the last round is what the import below reads.
    const double exportOurs = medianMs(
        rounds, [] {},
        [&] {
            resquire::CRegistry registry(store);
            check(registry.ConnectRoot(resquire::RootKey::CurrentUser) &&
                      registry.OpenKey("Bench", resquire::KEY_READ) && registry.ExportKey(ours),
                  "ExportKey");
        });
    const double exportStore = medianMs(
        rounds, [] {},
        [&] {
            check(platform::exportKey(*store, platform::Hive::CurrentUser, "Bench", theirs).ok(),
                  "exportKey");
        });

    int target = 0;
    std::shared_ptr<platform::RegistryStore> empty;
    // Each round gets a store in a folder of its own, since a second import into the same one
    // would meet the keys of the first. The counter runs on across both measurements: with 9
    // rounds the first uses empty0 to empty8, the second empty9 to empty17.
    const auto fresh = [&] {
        empty = std::make_shared<platform::RegistryStore>(folder /
                                                          ("empty" + std::to_string(target++)));
    };
    const double importOurs = medianMs(rounds, fresh, [&] {
        resquire::CRegistry registry(empty);
        check(registry.ImportFile(ours), "ImportFile");
    });
    const double importStore = medianMs(
        rounds, fresh, [&] { check(platform::importFile(*empty, theirs).ok(), "importFile"); });

    std::printf("export of 500 keys x 10 values: ExportKey %.2f ms, store's exportKey %.2f ms, "
                "ratio %.2f\n",
                exportOurs, exportStore, exportOurs / exportStore);
    std::printf("import of 500 keys x 10 values: ImportFile %.2f ms, store's importFile %.2f ms, "
                "ratio %.2f\n",
                importOurs, importStore, importOurs / importStore);

    // The list is gathered once beforehand, so walking the folder is in neither of the two times.
    std::vector<fs::path> staged;
    for (const auto& entry : fs::recursive_directory_iterator(KYR_TEST_STAGE_DIR)) {
        if (entry.is_regular_file()) {
            staged.push_back(entry.path());
        }
    }
    std::size_t stamped = 0;
    // The counter is reset before every round; otherwise it would add up over the rounds and the
    // printed count would be too high.
    const double versions = medianMs(
        rounds, [&] { stamped = 0; },
        [&] {
            for (const fs::path& file : staged) {
                stamped += tools_common::GetFileVersion(file).empty() ? 0 : 1;
            }
        });
    const double heads = medianMs(
        rounds, [] {},
        [&] {
            char head[4096];
            for (const fs::path& file : staged) {
                const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
                if (fd >= 0) {
                    (void)!::read(fd, head, sizeof head);
                    ::close(fd);
                }
            }
        });
    std::printf("versions of %zu staged files (%zu stamped): GetFileVersion %.2f ms, reading 4 KiB "
                "of each %.2f ms, ratio %.2f\n",
                staged.size(), stamped, versions, heads, versions / heads);

    // An installation: the database, 200 listed files, its registration and its ini.
    const fs::path install = folder / "install";
    fs::create_directories(install / "bin");
    fs::create_directories(install / "macro");
    const fs::path database = install / "Config.mdb";
    {
        check(platform::Database::create(database, "CREATE TABLE [Blobs] ([Data] BLOB)").ok(),
              "database");
        auto db = platform::Database::open(database, platform::OpenMode::ReadWrite);
        // One transaction spans all the inserts, so they are committed together and not one by
        // one. 800 blocks of 64 KiB make 52,428,800 bytes.
        check(db && db->beginTransaction().ok(), "database");
        const std::string block(64 * 1024, 'd');
        for (int i = 0; i < 800; ++i) {
            check(db->execute("INSERT INTO [Blobs] ([Data]) VALUES (?)", {block}).ok(), "rows");
        }
        check(db->commitTransaction().ok(), "rows");
    }
    // The ini and the cp arguments are built side by side so that both programs handle the same
    // files. The entries are numbered 0 to 199, matching Number=200.
    std::string ini = "[Hardware Database]\r\n[Scanner Files]\r\nNumber=200\r\n";
    std::vector<std::string> copyArguments{"cp", database.string()};
    for (int i = 0; i < 200; ++i) {
        const std::string name = "calibration" + std::to_string(i) + ".bin";
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(install / "bin" / name, std::ios::binary) << std::string(100 * 1024, 'c');
        ini += std::to_string(i) + "=" + name + "\r\n";
        copyArguments.push_back((install / "bin" / name).string());
    }
    // These lists are present but empty, so the save has no further files or registry entries to
    // take from them.
    for (const char* section : {"Pinhole Files", "FCS Methods Files", "Firmware Parameter",
                                "Registry Entries CurrentUser", "Registry Entries LocalMachine"}) {
        ini += "[" + std::string(section) + "]\r\nNumber=0\r\n";
    }
    std::ofstream(folder / "Resquire.ini", std::ios::binary) << ini;
    const fs::path registry = folder / "install-registry";
    {
        // The block ends this process's use of the store before the programs started below open
        // the same folder.
        auto machine = std::make_shared<platform::RegistryStore>(registry);
        const std::string classes = "Software\\Classes\\";
        const std::string id = "{11111111-2222-3333-4444-555555555555}";
        // The default value here is the class id, and the key written next under that id holds the
        // server's path; both must use the same id for the chain to lead anywhere.
        check(platform::RegistryKey::open(machine, platform::Hive::LocalMachine,
                                          classes + "Mavik.Document\\CLSID", true)
                  ->setString("", id)
                  .ok(),
              "registration");
        check(platform::RegistryKey::open(machine, platform::Hive::LocalMachine,
                                          classes + "CLSID\\" + id + "\\LocalServer32", true)
                  ->setString("", (install / "mavik").string())
                  .ok(),
              "registration");
        check(platform::RegistryKey::open(machine, platform::Hive::LocalMachine,
                                          "Software\\Vebo Halmo Moru GmbH\\Mavik\\Database", true)
                  ->setString("Path", database.string())
                  .ok(),
              "database path");
    }
    ::setenv("KYR_REGISTRY_DIR", registry.c_str(), 1);
    const std::string resquire = (fs::path(KYR_TEST_STAGE_DIR) / "resquire").string();
    const fs::path saves = folder / "saves";
    const fs::path copies = folder / "copies";
    // Returns the step to run before each round. The inner function holds its own copy of the
    // path, since it is called after this one has returned.
    const auto emptied = [](const fs::path& target) {
        return [target] {
            std::error_code ignored;
            fs::remove_all(target, ignored);
            fs::create_directories(target);
        };
    };
    const double save = medianMs(rounds, emptied(saves), [&] {
        check(runQuietly({resquire, "-save", saves.string(), "/a", "/ip",
                          (folder / "Resquire.ini").string()}),
              "resquire -save");
    });
    // cp takes its target last, so the folder is added only once the list is complete. With
    // several sources it must already exist, which the prepare step sees to.
    copyArguments.push_back(copies.string());
    // Both sides are timed as whole processes, so the start of the program counts for cp as well
    // as for resquire.
    const double copy =
        medianMs(rounds, emptied(copies), [&] { check(runQuietly(copyArguments), "cp"); });
    // Nothing is emptied here: the save of the last round is still in the folder while the space
    // is worked out.
    const double space = medianMs(
        rounds, [] {},
        [&] {
            check(runQuietly({resquire, "-space", saves.string(), "/a", "/ip",
                              (folder / "Resquire.ini").string()}),
                  "resquire -space");
        });
    std::printf(
        "save of a 50 MB database and 200 files of 100 KB: resquire -save %.1f ms, cp %.1f ms, "
        "ratio %.2f\n",
        save, copy, save / copy);
    std::printf("space of the same: resquire -space %.1f ms, beside the save: ratio %.2f\n", space,
                space / save);

    // With an error code the removal does not throw, so a folder that cannot be deleted does not
    // spoil a finished run.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
