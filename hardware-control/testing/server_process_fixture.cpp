// Starting, booting and ending mavik server processes for process tests.
#include <hardware-control/testing/server_process_fixture.h>

#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/testing/child_processes.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/connection.h>
#include <platform/sync/message_queue.h>

#include <spawn.h>
#include <sys/prctl.h>

// Runs the server executable once to register itself, then creates its document object by ProgID
// and boots it through that object. Tear-down goes the other way: remote connections first,
// processes after them. Spawned programs receive this environment, which carries the folders that
// the fixture's sandbox has set.
extern char** environ;

namespace mavik::test_support {

void ServerProcessFixture::SetUpTestSuite() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    platform::remote::installActivation();
}

// The wait keeps the UI queue running while connections go away. Its result is dropped because
// closeAllConnections follows in either case, and the processes are ended last so that connections
// are not cut from the far side.
void ServerProcessFixture::TearDown() {
    (void)platform::uiQueue().runUntil([] { return platform::remote::liveConnectionCount() == 0; },
                                       kServerWaitMs);
    platform::remote::closeAllConnections();
    endChildProcesses(kServerWaitMs);
}

bool ServerProcessFixture::registerServer(const std::string& executable) {
    std::string program = executable;
    std::string word = "/register";
    char* argv[] = {program.data(), word.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns an error number rather than -1, and it does not search PATH, so the
    // executable has to be given as a path.
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
        ADD_FAILURE() << "cannot start " << executable;
        return false;
    }
    int code = -1;
    return exitsWithin(pid, kServerWaitMs, &code) && code == 0;
}

platform::ComPtr<platform::IDispatch>
ServerProcessFixture::startBootedServer(const std::string& executable) {
    if (!registerServer(executable)) {
        ADD_FAILURE() << executable << " /register failed";
        return nullptr;
    }
    auto document = platform::createObject(kMavikDocumentProgId);
    if (!document.ok()) {
        ADD_FAILURE() << "Mavik.Document: " << document.error().message;
        return nullptr;
    }
    // A failed call becomes -1, so only an answer of 1 counts as booted.
    if (platform::call<IMavik::bBootAll>(*document, 2).valueOr(-1) != 1) {
        ADD_FAILURE() << "the offline boot failed";
        return nullptr;
    }
    return *document;
}

} // namespace mavik::test_support
