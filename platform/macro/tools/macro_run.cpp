// macro-run FILE.bas [SUB]: runs a Sub of a module file without windows.
//
// Debug.Print writes to standard output; message and input boxes take their preset answer and
// are logged to standard error. SIGINT or SIGTERM stops the run as the Stop button does (error
// 18); a second one ends the program at once. Exit codes: 0 the Sub ran, 1 it ended with a
// run-time error ("Run-time error 'n': text (in Module.Sub, line l)" on standard error), 2 the
// file could not be read or compiled, or the Sub is missing.
#include <platform/macro/tools/console_host.h>
#include <platform/macro/tools/macro_file_run.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    using namespace platform::macro;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: macro-run FILE.bas [SUB]\n"
                             "Runs SUB (else the file's first Sub without parameters).\n");
        return kMacroNotRunExit;
    }
    try {
        installStopSignals();
        ConsoleHost host(stdout, stderr);
        return runMacroFile(host, argv[1], argc == 3 ? argv[2] : nullptr, "macro-run");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "macro-run: %s\n", e.what());
        return kMacroNotRunExit;
    }
}
