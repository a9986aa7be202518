// The tests' runs of the staged programs (kyr_regsvr, kyr7vba-run) as processes of their own
// in the test's sandbox: exit code and what they wrote.
#pragma once

#include <support-library/testing/temp_folder.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace calivox::testing {

struct ProcessOutcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the shell command line `command` with its output caught in files of `folder`.
inline ProcessOutcome runProcess(const std::string& command, const std::filesystem::path& folder) {
    const auto out = folder / "process.out";
    const auto err = folder / "process.err";
    const int status =
        std::system((command + " >" + out.string() + " 2>" + err.string() + " </dev/null").c_str());
    ProcessOutcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = slurp(out);
    outcome.err = slurp(err);
    return outcome;
}

#ifdef KYR7VBA_RUN
// Runs the module `source` with kyr7vba-run (KYR7VBA_RUN) in `folder`.
inline ProcessOutcome runMacroProcess(const std::string& source,
                                      const std::filesystem::path& folder,
                                      const std::string& name = "Module1") {
    const auto file = folder / (name + ".bas");
    std::ofstream(file, std::ios::binary) << source;
    return runProcess(std::string(KYR7VBA_RUN) + " " + file.string(), folder);
}
#endif

} // namespace calivox::testing
