// macro-run FILE.bas [SUB]: runs a Sub of a module file without windows.
//
// Debug.Print writes to standard output; message and input boxes take their preset answer and
// are logged to standard error. Exit codes: 0 the Sub ran, 1 it ended with a run-time error
// ("Run-time error 'n': text (in Module.Sub, line l)" on standard error), 2 the file could not
// be read or compiled, or the Sub is missing.
#include "console_host.h"

#include <platform/macro/macro_project.h>
#include <platform/macro/project_storage.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kRunFailed = 1;
constexpr int kNotRun = 2;

int runFile(const char* file, const char* sub) {
    using namespace platform::macro;
    auto module = readBasFile(file);
    if (!module) {
        std::fprintf(stderr, "macro-run: %s\n", module.error().message.c_str());
        return kNotRun;
    }
    ConsoleHost host(stdout, stderr);
    MacroProject project(host, "MacroRun");
    if (auto s = project.addModule(module->name, module->source); !s) {
        std::fprintf(stderr, "macro-run: %s\n", s.message().c_str());
        return kNotRun;
    }
    std::string name = sub ? sub : "";
    if (name.empty()) {
        const auto macros = project.macroNames();
        if (macros.empty()) {
            std::fprintf(stderr, "macro-run: %s holds no Sub without parameters\n", file);
            return kNotRun;
        }
        name = macros.front();
    }
    auto result = project.run(name);
    if (result) {
        return 0;
    }
    std::fprintf(stderr, "%s\n", result.error().message.c_str());
    return project.lastFailure() ? kRunFailed : kNotRun;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: macro-run FILE.bas [SUB]\n"
                             "Runs SUB (else the file's first Sub without parameters).\n");
        return kNotRun;
    }
    try {
        return runFile(argv[1], argc == 3 ? argv[2] : nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "macro-run: %s\n", e.what());
        return kNotRun;
    }
}
