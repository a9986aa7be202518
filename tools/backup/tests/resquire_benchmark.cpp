// `resquire_benchmark [rounds]`: Resquire's speed beside baselines measured in the same run.
//  - export: CRegistry's ExportKey of a key with 500 sub keys of 10 values each, beside the
//    registry store's own exportKey of the same key;
//  - import: CRegistry's ImportFile of that export into an empty store, beside the store's own
//    importFile of its own export into an empty store;
//  - versions: GetFileVersion of every file of the staged program folder, beside opening each
//    and reading its first 4 KiB.
#include <tools/backup/registry.h>
#include <tools/common/file_version.h>

#include <platform/registry/registry_draft.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "resquire_benchmark: %s failed\n", what);
        std::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::string pattern = (fs::temp_directory_path() / "resquire-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const fs::path folder = pattern;
    auto store = std::make_shared<platform::RegistryStore>(folder / "registry");
    {
        platform::RegistryDraft draft;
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

    std::vector<fs::path> staged;
    for (const auto& entry : fs::recursive_directory_iterator(KYR_TEST_STAGE_DIR)) {
        if (entry.is_regular_file()) {
            staged.push_back(entry.path());
        }
    }
    std::size_t stamped = 0;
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
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
