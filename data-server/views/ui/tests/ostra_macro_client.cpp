// A client process of a running data server session: `ostra_macro_client <socket fd> FILE.bas
// [SUB]` runs a Sub of the module file as a macro author's code runs, with the session the
// socket's peer serves as "Ostra.Document" in scope as `Ostra`. Debug.Print goes to standard
// output, boxes take their default answer. A hostile client can send any double, which a macro
// cannot write: the constants `NotANumber` and `PlusInfinity` stand for the two that are not
// finite. Exit codes as macro-run's: 0 the Sub ran, 1 it ended with a run-time error, 2 it did
// not run (or the session could not be reached).
#include <data-server/interface/iostra_interface.h>

#include <platform/automation/remote/connection.h>
#include <platform/macro/tools/console_host.h>
#include <platform/macro/tools/macro_file_run.h>
#include <platform/sync/message_queue.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>

int main(int argc, char** argv) {
    using namespace platform;
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <socket fd> FILE.bas [SUB]\n", argv[0]);
        return macro::kMacroNotRunExit;
    }
    try {
        uiQueue().attachToCurrentThread();
        auto connection = remote::Connection::open(std::atoi(argv[1]), remote::Role::Client);
        auto session =
            connection->requestObject(remote::MessageKind::GetActive, ostra::kOstraDocumentProgId);
        if (!session) {
            std::fprintf(stderr, "no session: %s\n", session.error().message.c_str());
            return macro::kMacroNotRunExit;
        }
        int code = macro::kMacroNotRunExit;
        {
            macro::ConsoleHost host(stdout, stderr);
            if (!host.names().addObject("Ostra", *session) ||
                !host.names().addConstant("NotANumber",
                                          Variant(std::numeric_limits<double>::quiet_NaN())) ||
                !host.names().addConstant("PlusInfinity",
                                          Variant(std::numeric_limits<double>::infinity())))
                return macro::kMacroNotRunExit;
            code = macro::runMacroFile(host, argv[2], argc == 4 ? argv[3] : nullptr,
                                       "ostra_macro_client");
        }
        connection->close();
        return code;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostra_macro_client: %s\n", e.what());
        return macro::kMacroNotRunExit;
    }
}
