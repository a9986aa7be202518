// Runs the staged kyr_regsvr (KYR_REGSVR) with arguments, as an installation registers a library.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace tolven::test_support {

// The exit code of kyr_regsvr with the arguments; -1 when it did not end normally.
inline int RunRegsvr(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), KYR_REGSVR);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace tolven::test_support
