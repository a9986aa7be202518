// Round trips per second to a local server: a small call and a 256 KB byte array.
//   remote_benchmark [seconds per measurement]
// Uses its own runtime and registry folders and the test server beside it.
#include "test_server_interface.h"

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/safe_array.h>
#include <platform/base/clock.h>
#include <platform/sync/message_queue.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using namespace platform::remote::testing;

namespace {

template <class F>
double callsPerSecond(double seconds, F&& call) {
    const std::int64_t start = tickCountMilliseconds();
    const std::int64_t end = start + static_cast<std::int64_t>(seconds * 1000);
    long calls = 0;
    while (tickCountMilliseconds() < end) {
        if (!call()) {
            return -1;
        }
        ++calls;
    }
    return static_cast<double>(calls) * 1000.0 /
           static_cast<double>(tickCountMilliseconds() - start);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    char pattern[] = "/tmp/kyr-remote-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        return 1;
    }
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directory(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    ::setenv("KYR_REGISTRY_DIR", (folder / "reg").c_str(), 1);
    const std::string server = REMOTE_TEST_SERVER;
    if (std::system((server + " /register").c_str()) != 0) {
        std::fprintf(stderr, "cannot register %s\n", server.c_str());
        return 1;
    }
    uiQueue().attachToCurrentThread();
    remote::installActivation();
    auto doc = createObject(kDocumentProgId);
    if (!doc) {
        std::fprintf(stderr, "%s\n", doc.error().message.c_str());
        return 1;
    }
    const pid_t pid = getProperty(*doc, ITestDocument::lProcessId.id)->toI4().valueOr(0);
    const double small = callsPerSecond(
        seconds, [&] { return getProperty(*doc, ITestDocument::lProcessId.id).ok(); });
    const Variant bytes(SafeArray::fromBytes(std::vector<std::uint8_t>(256 * 1024, 0x5a)));
    const double large = callsPerSecond(
        seconds, [&] { return callMethod(*doc, ITestDocument::vEcho.id, bytes).ok(); });
    std::printf("small call (property get):          %10.0f round trips/s\n", small);
    std::printf("256 KB byte array (echoed both ways): %8.0f round trips/s (%.0f MB/s each way)\n",
                large, large * 0.25);
    doc->reset();
    ::kill(pid, SIGKILL);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
