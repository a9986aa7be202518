// Milliseconds of one Tools.SaveRecording (the offline instrument's default recording, saved
// again under one name) beside writing the same values to a file with one fsync in the same run,
// with the number of times a save replaces the settings file: first in a fresh settings folder,
// then beside other stored configurations (100 unless given). The data server runs in this process,
// the hardware control program in its own, everything in a temporary folder.
//   configuration_save_benchmark [saves] [stored configurations]
#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h>
#include <automation/tools/console_run_host.h>

#include <hardware-control/testing/child_processes.h>
#include <hardware-control/testing/sandbox.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/connection.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Monotonic, so setting the system's clock during a run cannot distort a difference of two
// readings. Only such differences mean anything.
double wallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The median: a shared machine's disk has slow moments that say nothing about the code.
double median(std::vector<double> values) {
    // Sorts its own copy, so the caller's order is kept. The list must not be empty. With an even
    // count the upper of the two middle values is taken: of 40 values, index 20, the 21st
    // smallest.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool registerMavik() {
    // posix_spawn takes an array of writable char pointers ended by a null pointer, hence local
    // strings instead of literals.
    std::string program = MAVIK_PROGRAM;
    std::string word = "/register";
    char* argv[] = {program.data(), word.data(), nullptr};
    pid_t pid = -1;
    int code = -1;
    // The order matters: the process is waited for only if it was started, and its exit code is
    // looked at only if it ended within the 60 seconds.
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) == 0 &&
           mavik::test_support::exitsWithin(pid, 60000, &code) && code == 0;
}

// Counts the renames into the registry folder: each one replaced a settings file.
class Replacements {
public:
    // Non-blocking, so that Take can read until nothing is left instead of waiting for the next
    // rename. Only renames after construction are seen.
    explicit Replacements(const std::filesystem::path& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        (void)::inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO);
    }
    ~Replacements() { ::close(m_fd); }
    // Returns the renames since the previous call (or since construction) and uses them up, so
    // each is counted once.
    int Take() {
        int count = 0;
        // The bytes are read in place as inotify_event, so the buffer needs that type's alignment.
        alignas(inotify_event) char buffer[4096];
        // An empty queue makes the read return -1, which ends the loop.
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                ++count;
                // Events vary in length: the name's len bytes, padding included, follow the fixed
                // part.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int m_fd;
};

// The stored configuration's values as lines of text, as a plain file would keep them.
void appendValues(const std::shared_ptr<platform::RegistryStore>& store, const std::string& path,
                  std::string& text) {
    // Opened without creating, so measuring leaves no key behind; a missing key adds nothing to
    // the text.
    auto key = platform::RegistryKey::open(store, platform::Hive::CurrentUser, path, false);
    if (!key)
        return;
    text += "[" + path + "]\n";
    for (const std::string& name : key->valueNames().valueOr({})) {
        const auto value = key->queryString(name);
        text += name;
        text += '=';
        // A value that does not read as text is taken as a number, and as 0 if that fails too.
        text += value ? *value : std::to_string(key->queryDword(name).valueOr(0));
        text += '\n';
    }
    for (const std::string& sub : key->subKeys().valueOr({})) {
        std::string below = path;
        below += '\\';
        below += sub;
        appendValues(store, below, text);
    }
}

// The time covers opening, writing, syncing and closing. Without the fsync it would mostly measure
// the page cache, not the disk.
double fileWriteSeconds(const std::filesystem::path& file, const std::string& text) {
    const double start = wallSeconds();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // A short write counts as a failure too, as it would make the comparison too fast.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
        ::fsync(fd) != 0) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::exit(1);
    }
    ::close(fd);
    return wallSeconds() - start;
}

} // namespace

int main(int argc, char** argv) {
    // At least one save, whatever the argument: atoi gives 0 for text that is no number, and the
    // median and the average need one measurement.
    const int saves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int stored = argc > 2 ? std::max(0, std::atoi(argv[2])) : 100;
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    mavik::test_support::Sandbox sandbox;
    if (!registerMavik()) {
        std::fprintf(stderr, "mavik /register failed\n");
        return 1;
    }
    platform::uiQueue().attachToCurrentThread();
    std::FILE* quiet = std::fopen("/dev/null", "w");
    kyr7vba::ConsoleDataServerHost dataServerHost(quiet);
    ostra::CDataServerApp dataServer;
    kyr7vba::ConsoleServerUi ui(quiet); // overwriting asks, and the default answer is Yes
    kyr7vba::CKyr7VbaServer server;
    // Started in this order, each step only after the one before it succeeded: data server,
    // automation server, login.
    if (!dataServer.InitInstance(&dataServerHost) ||
        !server.InitInstance({&ui, nullptr, {}, nullptr, nullptr}) || !server.Root()->Login(-1)) {
        std::fprintf(stderr, "the object model did not start\n");
        return 1;
    }
    const ComPtr<IDispatch> root(server.Root());
    const auto tools =
        platform::getProperty(root, *root->GetIDsOfNames("Tools")).valueOr(Variant()).toDispatch();
    // The name is looked up once here, so the timed calls hold only the invocation.
    const auto saveId = (*tools)->GetIDsOfNames("SaveRecording");
    const auto save = [&](const std::string& name) {
        const auto done = platform::invokeDispatch(tools->get(), *saveId, platform::kMethod,
                                                   platform::makeArgs(Variant(name)));
        // A call that fails and one that answers 0 both end the program, so no failed save enters
        // the times.
        if (!done || done->toI4().valueOr(0) == 0) {
            std::fprintf(stderr, "SaveRecording %s failed\n", name.c_str());
            std::exit(1);
        }
    };

    const auto registryFolder = sandbox.root() / "reg";
    // A store of its own on the same folder, used to read back what the servers saved.
    const auto store = std::make_shared<platform::RegistryStore>(registryFolder);
    const std::string configuration = "Software\\Vebo Halmo Moru GmbH\\UI\\RecordSettings\\Bench";
    for (const int others : {0, stored}) {
        for (int i = 0; i < others; ++i)
            save("Other" + std::to_string(i));
        // Saved once untimed, so that every timed save overwrites an existing configuration and
        // its values can be read for the comparison file.
        save("Bench");
        std::string values;
        appendValues(store, configuration, values);
        // Created after the preparing saves, whose renames would otherwise count towards the first
        // timed one.
        Replacements replacements(registryFolder);
        std::vector<double> saveTimes;
        std::vector<double> writeTimes;
        int replaced = 0;
        for (int i = 0; i < saves; ++i) {
            const double start = wallSeconds();
            save("Bench");
            saveTimes.push_back(wallSeconds() - start);
            // Taken after the clock was read, so the counting is not part of the save's time.
            replaced += replacements.Take();
            // Written in turn with the saves, so that both medians meet the same state of the
            // disk.
            writeTimes.push_back(fileWriteSeconds(sandbox.root() / "values.txt", values));
        }
        const double saveMs = median(saveTimes) * 1e3;
        const double writeMs = median(writeTimes) * 1e3;
        // The replacements are an average: 80 renames in 40 saves print as 2.0.
        std::printf("SaveRecording, %4d stored beside  %7.2f ms   one-fsync write of its %zu bytes"
                    " %6.2f ms   ratio %5.2f   settings file replaced %.1f times per save\n",
                    others, saveMs, values.size(), writeMs, saveMs / writeMs,
                    static_cast<double>(replaced) / saves);
    }

    (void)server.Root()->Logout();
    (void)server.Root()->UnInitialize();
    // The servers end in the reverse order of their start. Queued work then runs until no
    // connection is left or 60 seconds have passed, before the rest is closed and the child
    // processes are ended.
    server.ExitInstance();
    (void)dataServer.ExitInstance();
    (void)platform::uiQueue().runUntil([] { return platform::remote::liveConnectionCount() == 0; },
                                       60000);
    platform::remote::closeAllConnections();
    mavik::test_support::endChildProcesses(60000);
    return 0;
}
