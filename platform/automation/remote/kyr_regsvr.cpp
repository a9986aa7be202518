// kyr_regsvr: writes or removes the registration of an in-process server library.
//   kyr_regsvr <library>        calls the library's DllRegisterServer
//   kyr_regsvr <library> /u     calls its DllUnregisterServer
// Ends with 0 when the entry answered S_OK, 1 when the library cannot be loaded, has no such
// entry or answered a failure, 2 for a wrong command line.
#include <platform/automation/hresult.h>
#include <platform/automation/remote/inproc_activation.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

int main(int argc, char** argv) {
    using namespace platform;
    const bool unregister = argc == 3 && std::string_view(argv[2]) == "/u";
    if (argc != 2 && !unregister) {
        std::fprintf(stderr, "usage: %s <library> [/u]\n", argv[0]);
        return 2;
    }
    // The library is loaded by its absolute path, never looked for along the search path.
    std::error_code error;
    const std::filesystem::path library = std::filesystem::absolute(argv[1], error);
    const auto answer = remote::runServerRegistration(library, unregister);
    if (!answer) {
        std::fprintf(stderr, "kyr_regsvr: %s\n", answer.error().message.c_str());
        return 1;
    }
    const char* name = unregister ? remote::kDllUnregisterServer : remote::kDllRegisterServer;
    std::printf("%s %s: %s\n", library.c_str(), name, describeHResult(*answer).c_str());
    return *answer == S_OK ? 0 : 1;
}
