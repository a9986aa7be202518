// resquire: saves, restores and measures the installation's configuration from the console.
#include <tools/backup/backup_job.h>
#include <tools/common/file_version.h>

#include <cstdio>
#include <string>
#include <vector>

// Checks that the module path is known, then runs one job on the arguments after the program's
// name and exits with its code.
int main(int argc, char** argv) {
    if (tools_common::GetModulePath().empty()) {
        std::fputs("Fatal Error: initialization failed\n", stderr);
        return 1;
    }
    resquire::StandardOutput console;
    // The lambda's end destroys the job while console still exists.
    const std::uint32_t code = [&] {
        resquire::CBackupJob job(std::vector<std::string>(argv + 1, argv + argc), console);
        return job.Execute();
    }();
    return static_cast<int>(code);
}
