// Registering the servers kyr710 ships, where their registration is missing.
#include <user-interface/shipped_servers.h>

#include <hardware-control/interface/mavik_interface.h>
#include <pinhole/library/interface/tolven_interface.h>
#include <support-library/interface/calivox_classes.h>

#include <platform/automation/hresult.h>
#include <platform/automation/remote/inproc_activation.h>
#include <platform/automation/remote/server_registration.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

// POSIX leaves this declaration to the program. It hands the started program the same environment
// as this one.
extern char** environ;

namespace kyr710 {
namespace {

bool IsFile(const std::filesystem::path& file) {
    // With the error code the check does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// Registered, and the registered file is there.
bool HasLocalServer(const char* progId) {
    const auto entry = platform::remote::findLocalServer(progId);
    return entry && IsFile(entry->executable);
}

bool HasInprocServer(const char* progId) {
    const auto entry = platform::remote::findInprocServer(progId);
    return entry && IsFile(entry->library);
}

// The program's own registration, as a separate run of it with "/register" writes it.
std::string RegisterProgram(const std::filesystem::path& program) {
    // An empty string means success here and in RegisterLibrary; any other is the problem to
    // report.
    if (!IsFile(program))
        return program.string() + " is missing";
    // The argument array takes modifiable char pointers, so both strings are local copies that
    // live through the call. The array must end with a null pointer.
    std::string file = program.string();
    std::string option = "/register";
    char* arguments[] = {file.data(), option.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number directly and does not report it through errno.
    if (const int error = ::posix_spawn(&pid, file.c_str(), nullptr, nullptr, arguments, environ);
        error != 0)
        return file + " cannot be started: " + std::strerror(error);
    int status = 0;
    // Blocks until the child ends, so the registration is finished on return. A wait broken off by
    // a signal is simply repeated.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return file + " /register was lost: " + std::strerror(errno);
    // The exit code means something only after a normal exit, so that is tested first; a child
    // ended by a signal counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return file + " /register failed";
    return {};
}

std::string RegisterLibrary(const std::filesystem::path& library) {
    const auto answer = platform::remote::runServerRegistration(library, false);
    // Two kinds of failure are told apart: the registration could not be run at all, or it ran and
    // the library answered with a code. Any code other than S_OK is reported, even another success
    // code.
    if (!answer)
        return answer.error().message;
    if (*answer != platform::S_OK)
        return library.string() + " did not register: " + platform::describeHResult(*answer);
    return {};
}

} // namespace

// The three servers are handled independently, so one failure does not keep the others from being
// registered. An empty result means there is nothing to report, also when all were registered
// already.
std::vector<std::string> RegisterShippedServers(const std::filesystem::path& programFolder) {
    std::vector<std::string> problems;
    // Drops the empty strings that stand for success.
    const auto note = [&](std::string problem) {
        if (!problem.empty())
            problems.push_back(std::move(problem));
    };
    if (!HasLocalServer(mavik::kMavikDocumentProgId))
        note(RegisterProgram(programFolder / kHardwareProgramFile));
    if (!HasInprocServer(tolven::kTolvenDocumentProgId))
        note(RegisterLibrary(programFolder / kPinholeLibraryFile));
    // Every class the library serves: a registration from before it served them all is renewed.
    if (std::ranges::any_of(calivox::kServedClasses, [](const calivox::ClassIdentity* served) {
            return !HasInprocServer(served->progId);
        }))
        note(RegisterLibrary(programFolder / kSupportLibraryFile));
    return problems;
}

} // namespace kyr710
